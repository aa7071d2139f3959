#!/usr/bin/env bash
# The programs other than z88ie carry none of z88ie's console, screens or
# menus: no symbol that the libraries of those layers define is defined in
# them. z88ie itself must carry them all, so the check cannot pass on
# symbols that nm failed to read. (nm comes with binutils, which the
# compiler needs.)
# Usage: tests/layers_test.sh Z88IE LIBRARY... -- PROGRAM...
set -euo pipefail
export LC_ALL=C

# The global symbols a file defines in code or data.
defined() {
  nm --defined-only --extern-only "$1" 2>/dev/null | awk 'NF == 3 && $2 ~ /^[TDBR]$/ { print $3 }' |
    sort -u
}

z88ie=$1
shift
libraries=()
while [ "$1" != "--" ]; do
  libraries+=("$1")
  shift
done
shift

forbidden=$(mktemp)
trap 'rm -f "$forbidden" "$forbidden".*' EXIT
for library in "${libraries[@]}"; do defined "$library"; done | sort -u >"$forbidden"
if [ ! -s "$forbidden" ]; then
  echo "FAIL: no symbols read from ${libraries[*]}" >&2
  exit 1
fi

defined "$z88ie" >"$forbidden.z88ie"
missing=$(comm -23 "$forbidden" "$forbidden.z88ie" | wc -l)
if [ "$missing" -eq "$(wc -l <"$forbidden")" ]; then
  echo "FAIL: $z88ie defines none of the console's symbols" >&2
  exit 1
fi

status=0
for program in "$@"; do
  found=$(defined "$program" | comm -12 "$forbidden" - | c++filt)
  if [ -n "$found" ]; then
    echo "FAIL: $program carries z88ie's console code:" >&2
    echo "$found" >&2
    status=1
  fi
done
exit $status
