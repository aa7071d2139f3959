#!/usr/bin/env bash
# No two of the product's libraries define the same global symbol. The
# linker takes a name from the first archive that defines it and does not
# look at the second, so two programs' functions or texts of one name
# (each program's help, say) are not refused: a program or the test binary
# that links both gets whichever comes first. Whether two such names are
# one symbol depends on the C++ library: libstdc++ tags a function that
# returns std::string, libc++ does not, so a clash hidden in one build shows
# in the other. (nm comes with binutils, which the compiler needs.)
# Usage: tests/one_definition_test.sh LIBRARY...
set -euo pipefail
export LC_ALL=C
symbols=$(mktemp)
trap 'rm -f "$symbols"' EXIT

# Each global symbol a library defines in code or data, and the library.
# Names with two leading underscores are the compiler's own.
for library in "$@"; do
  nm --defined-only --extern-only "$library" 2>/dev/null |
    awk -v library="$(basename "$library")" \
      'NF == 3 && $2 ~ /^[TDBR]$/ && $3 !~ /^__/ { print $3, library }' | sort -u
done | sort >"$symbols"
if [[ ! -s $symbols ]]; then
  echo "FAIL: no symbols read from $*" >&2
  exit 1
fi
clashes=$(awk '$1 == last { print last ": " where ", " $2 } { last = $1; where = $2 }' "$symbols")
if [[ -n $clashes ]]; then
  echo "FAIL: symbols defined in more than one library:" >&2
  c++filt <<<"$clashes" >&2
  exit 1
fi
echo "one definition each: $(wc -l <"$symbols") symbols in $# libraries"
