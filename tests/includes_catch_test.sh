#!/usr/bin/env bash
# The Includes test fails on a wrong arrow, not only passes on the tree as it
# is: each case plants one fault in a copy of the source tree and expects
# includes_test.sh to name it. A link planted in CMakeLists.txt is read as
# the build reads it: the copy is configured, which writes its own layers.
# Usage: tests/includes_catch_test.sh LAYERS_FILE SOURCE_DIR CMAKE CXX_COMPILER
set -euo pipefail
export LC_ALL=C
layers=$(realpath "$1")
source_dir=$(realpath "$2")
cmake=$3
compiler=$4
checker=$source_dir/tests/includes_test.sh
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

# The source tree once, less its git data and any build folder in it.
mkdir "$scratch/source"
for entry in "$source_dir"/* "$source_dir"/.[!.]*; do
  [ -e "$entry" ] || continue
  [ "${entry##*/}" = .git ] && continue
  [ -e "$entry/CMakeCache.txt" ] && continue
  cp -r "$entry" "$scratch/source/"
done

fresh_copy() {
  rm -rf "$scratch/tree" "$scratch/build"
  cp -r "$scratch/source" "$scratch/tree"
  tree_layers=$layers
}

# After a change to the copy's CMakeLists.txt: its layers as CMake writes them.
configure_copy() {
  if ! "$cmake" -S "$scratch/tree" -B "$scratch/build" -DZ88_BUILD_TESTS=OFF \
    -DCMAKE_CXX_COMPILER="$compiler" >"$scratch/configured" 2>&1; then
    echo "FAIL: the copy does not configure:" >&2
    cat "$scratch/configured" >&2
    exit 1
  fi
  tree_layers=$scratch/build/layers.txt
}

status=0
# A fault of the tree itself is Layers.IncludesFollowTheLinks' to report;
# here only that each planted fault is named.
fresh_copy
if ! "$checker" "$tree_layers" "$scratch/tree" 2>/dev/null; then
  echo "The tree as it is is refused (Layers.IncludesFollowTheLinks says why);" \
    "the planted faults are checked all the same."
fi

# plant NAME FILE LINE EXPECTED: LINE put at the top of FILE must fail with
# a report that contains EXPECTED.
plant() {
  local name=$1 file=$2 line=$3 expected=$4
  fresh_copy
  sed -i "1i $line" "$scratch/tree/$file"
  expect_refused "$name" "$expected"
}

# plant_link NAME FROM FOLDER TO FILE HEADER EXPECTED: library FROM (in
# FOLDER) made to link TO in CMakeLists.txt, to use it in the table, and
# to include HEADER in FILE, all three agreeing; must fail with a report
# that contains EXPECTED.
plant_link() {
  local name=$1 from=$2 folder=$3 to=$4 file=$5 header=$6 expected=$7
  fresh_copy
  sed -i "s/^target_link_libraries($from PUBLIC /&$to /" "$scratch/tree/CMakeLists.txt"
  sed -i "s#^\\(| \`$folder/\` | $from | [^|]*| \\)#\\1$to, #" "$scratch/tree/docs/architecture.md"
  sed -i "1i #include \"$header\"" "$scratch/tree/$file"
  configure_copy
  if ! grep -q "^$from $folder .*\\b$to\\b" "$tree_layers" ||
    ! grep -q "^| \`$folder/\` | $from | [^|]*| $to, " "$scratch/tree/docs/architecture.md"; then
    echo "FAIL: $name: the link was not planted in CMakeLists.txt and the table" >&2
    status=1
    return
  fi
  expect_refused "$name" "$expected"
}

expect_refused() {
  local name=$1 expected=$2
  if "$checker" "$tree_layers" "$scratch/tree" 2>"$scratch/said"; then
    echo "FAIL: $name: passed" >&2
    status=1
  elif ! grep -qF -- "$expected" "$scratch/said"; then
    echo "FAIL: $name: the report does not say '$expected':" >&2
    cat "$scratch/said" >&2
    status=1
  fi
}

plant UpwardInclude transfer/output_file.cc '#include "shell/main_menu.h"' \
  'transfer/output_file.cc (z88transfer) includes shell/main_menu.h of z88shell'
plant UpwardIncludeInAngleBrackets transfer/output_file.cc '#include <shell/main_menu.h>' \
  'transfer/output_file.cc (z88transfer) includes shell/main_menu.h of z88shell'
plant UpwardIncludeInAHeader codec/codec.h '#include "link/serial_link.h"' \
  'codec/codec.h (z88codec) includes link/serial_link.h of z88link'
plant ConsoleInAnotherProgram launcher/main.cc '#include "console/console.h"' \
  'launcher/main.cc (z88ie-serial) includes console/console.h of z88console'
plant Sideways sim/operations.cc '#include "z88batch/list.h"' \
  'sim/operations.cc (z88sim_core) includes z88batch/list.h of z88batch_core'
plant HeaderOfNoLibrary link/serial_link_posix.cc '#include "harness/session.h"' \
  'includes harness/session.h, which no library of the programs holds'

# A "uses" cell that says less than CMake links, and one that says more.
fresh_copy
sed -i 's/^\(| `link\/` | z88link | [^|]*| \)z88codec, /\1/' "$scratch/tree/docs/architecture.md"
expect_refused UsesSaysLess "docs/architecture.md says z88link uses"
fresh_copy
sed -i 's/^\(| `z88\/` | z88rules | [^|]*| \)nothing/\1z88process/' "$scratch/tree/docs/architecture.md"
expect_refused UsesSaysMore "docs/architecture.md says z88rules uses"
# An arrow upwards that CMake, the table and the include agree on: the
# codec drawing on the console, which the table lists above it.
plant_link UpwardArrowEverywhere z88codec codec z88console codec/codec.cc \
  console/status_line.h \
  'z88codec uses z88console, which docs/architecture.md lists after it: an arrow points upwards'
# The codec calling into the line, which already uses the codec.
plant_link Circle z88codec codec z88link codec/codec.cc \
  link/serial_link.h 'a circle of links: z88codec -> z88link -> z88codec'
exit $status
