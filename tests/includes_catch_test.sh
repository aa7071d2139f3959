#!/usr/bin/env bash
# The Includes test fails on a wrong arrow, not only passes on the tree as it
# is: each case plants one fault in a copy of the programs' code and of
# docs/architecture.md and expects includes_test.sh to name it.
# Usage: tests/includes_catch_test.sh LAYERS_FILE SOURCE_DIR
set -euo pipefail
export LC_ALL=C
layers=$(realpath "$1")
source_dir=$(realpath "$2")
checker=$source_dir/tests/includes_test.sh
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

fresh_copy() {
  rm -rf "$scratch/tree"
  mkdir -p "$scratch/tree/docs"
  local top
  for top in $(cut -d' ' -f2 "$layers" | cut -d/ -f1 | sort -u); do
    cp -r "$source_dir/$top" "$scratch/tree/"
  done
  cp "$source_dir/docs/architecture.md" "$scratch/tree/docs/"
}

status=0
fresh_copy
if ! "$checker" "$layers" "$scratch/tree" 2>"$scratch/said"; then
  echo "FAIL: the untouched copy is refused:" >&2
  cat "$scratch/said" >&2
  exit 1
fi

# plant NAME FILE LINE EXPECTED: LINE put at the top of FILE must fail with
# a report that contains EXPECTED.
plant() {
  local name=$1 file=$2 line=$3 expected=$4
  fresh_copy
  sed -i "1i $line" "$scratch/tree/$file"
  expect_refused "$name" "$expected"
}

expect_refused() {
  local name=$1 expected=$2
  if "$checker" "$layers" "$scratch/tree" 2>"$scratch/said"; then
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
plant UpwardIncludeInAHeader link/codec/codec.h '#include "link/serial_link.h"' \
  'link/codec/codec.h (z88codec) includes link/serial_link.h of z88link'
plant ConsoleInAnotherProgram launcher/main.cc '#include "shell/console/console.h"' \
  'launcher/main.cc (z88ie-serial) includes shell/console/console.h of z88console'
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
exit $status
