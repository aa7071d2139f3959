#!/usr/bin/env bash
# Builds the Debian package from a build directory and checks it as a user
# meets it: lintian finds no error, apt-get would install it with what the
# machine has, and, unpacked into a temporary root, every program runs and
# every program has a manual page that man renders without a warning.
# Usage: tests/package_test.sh BUILD_DIR
set -euo pipefail
build=$(cd "$1" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export LC_ALL=C.UTF-8

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# Shows a step's log when it fails.
run_logged() {
  local log=$1
  shift
  "$@" >"$log" 2>&1 || {
    cat "$log" >&2
    fail "$*"
  }
}

run_logged "$work/cpack.log" cpack --config "$build/CPackConfig.cmake" -G DEB -B "$work/out"
debs=("$work"/out/*.deb)
[[ ${#debs[@]} -eq 1 && -f ${debs[0]} ]] || fail "cpack made no single .deb"
deb=${debs[0]}
echo "package: $(basename "$deb")"

# Errors fail; warnings and the rest are shown for the record.
lintian --fail-on error --display-level '>=warning' "$deb" >"$work/lintian.log" 2>&1 || {
  cat "$work/lintian.log" >&2
  fail "lintian reports errors"
}
grep -v 'running with root privileges' "$work/lintian.log" || true

# What `apt-get install ./file.deb` would do, without changing the machine:
# its dependencies must be met by what is installed or can be had.
run_logged "$work/apt.log" apt-get install --simulate --no-install-recommends "$deb"
grep -q '^Inst z88ie ' "$work/apt.log" || {
  cat "$work/apt.log" >&2
  fail "apt-get would not install z88ie"
}

root=$work/root
dpkg-deb -x "$deb" "$root"
bin=$root/usr/bin
man1=$root/usr/share/man/man1
[[ -x $bin/z88ie ]] || fail "z88ie is not in usr/bin"

for program in "$bin"/*; do
  name=$(basename "$program")
  page=$man1/$name.1.gz
  [[ -f $page ]] || fail "$name has no manual page"
  case $name in
    z88ie)
      # No terminal and no keys: the menu is drawn and the end of input ends
      # the program with status 0.
      "$program" </dev/null >"$work/z88ie.out" 2>&1 || fail "z88ie without input exits $?"
      grep -q 'Z88 Import/Export Support Program' "$work/z88ie.out" ||
        fail "z88ie shows no menu"
      ;;
    *)
      "$program" --help >"$work/help.out" 2>&1 || fail "$name --help exits $?"
      grep -qi 'usage' "$work/help.out" || fail "$name --help shows no usage"
      ;;
  esac
done

if [[ -x $bin/z88ie-serial ]]; then
  # The launcher must find the z88ie installed beside it, with nothing on the
  # PATH to fall back on. /dev/ptmx opens a fresh pseudo-terminal, a serial
  # line no other program holds; the end of input then ends z88ie.
  status=0
  env -u Z88IE_PROGRAM PATH=/nonexistent "$bin/z88ie-serial" /dev/ptmx </dev/null \
    >"$work/serial.out" 2>&1 || status=$?
  [[ $status -eq 0 ]] || {
    cat "$work/serial.out" >&2
    fail "z88ie-serial /dev/ptmx exits $status"
  }
  grep -q 'Z88 Import/Export Support Program' "$work/serial.out" ||
    fail "z88ie-serial did not run the installed z88ie"
fi

for page in "$man1"/*; do
  name=$(basename "$page" .1.gz)
  [[ -x $bin/$name ]] || fail "the page $name.1 documents no installed program"
  # The check lintian makes, shown whole here so a warning names its line.
  warnings=$(man --warnings -E UTF-8 -l -Tutf8 -Z "$page" 2>&1 >/dev/null)
  [[ -z $warnings ]] || fail "man --warnings on $name.1: $warnings"
  MANWIDTH=80 man -l "$page" >"$work/page.txt" 2>&1 || fail "man -l $name.1 exits $?"
  for section in NAME SYNOPSIS DESCRIPTION 'EXIT STATUS' EXAMPLES; do
    grep -q "^$section" "$work/page.txt" || fail "$name.1 has no $section section"
  done
  grep -q "^ *$name  *- " "$work/page.txt" || fail "$name.1 does not name $name"
done
echo "checked: $(cd "$bin" && echo *)"
