#!/usr/bin/env bash
# scripts/install-deps as a user without root meets it: it names exactly
# the packages of its lists that are missing, and finds the name of clang's
# runtime package from the clang installed. Run as root, it checks as the
# user nobody, so that nothing is installed.
# Usage: tests/install_deps_test.sh
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
work=$(mktemp -d)
chmod 755 "$work"
trap 'rm -rf "$work"' EXIT
# A copy the user nobody can reach, wherever the checkout is.
cp "$here/scripts/install-deps" "$work/install-deps"
chmod 755 "$work/install-deps"
export LC_ALL=C.UTF-8

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

as_user() {
  if [[ $(id -u) -eq 0 ]]; then
    setpriv --reuid=65534 --regid=65534 --clear-groups -- "$@"
  else
    "$@"
  fi
}

# Runs install-deps on the lists given; sets status and message.
install_deps() {
  status=0
  message=$(as_user env PATH="$path" "$work/install-deps" "$@" 2>&1) || status=$?
}

path=$PATH
# A package that is there is not named; two that are not are named, and
# only they, in the order of the list.
installed=$(dpkg-query -W -f='${Package}\n' bash)
printf '# a comment\n%s\nz88ie-absent-one\n\nz88ie-absent-two\n' "$installed" >"$work/list"
install_deps "$work/list"
[[ $status -eq 1 ]] || fail "missing packages: status $status, not 1"
[[ $message == "Missing packages: z88ie-absent-one z88ie-absent-two
Install them with: sudo apt-get install z88ie-absent-one z88ie-absent-two" ]] ||
  fail "missing packages named as: $message"

# Nothing missing: silent, status 0.
printf '%s\n' "$installed" >"$work/list"
install_deps "$work/list"
[[ $status -eq 0 && -z $message ]] || fail "nothing missing: status $status, $message"

# clang's runtime is named after the clang there is: a clang that says it
# is version 99 needs libclang-rt-99-dev, and one of version 13 the
# libclang-common package that carried the runtimes then.
mkdir "$work/bin"
echo '@clang-runtime' >"$work/list"
for version in 99.0.1 13.0.1; do
  # shellcheck disable=SC2016 # the $1 is the fake clang's own
  printf '#!/bin/sh\n[ "$1" = -dumpversion ] && echo %s\n' "$version" >"$work/bin/clang"
  chmod 755 "$work/bin/clang"
  path=$work/bin:$PATH
  install_deps "$work/list"
  major=${version%%.*}
  expected=libclang-rt-$major-dev
  ((major < 14)) && expected=libclang-common-$major-dev
  [[ $status -eq 1 && $message == "Missing packages: $expected"* ]] ||
    fail "clang $version: status $status, $message"
done

# The clang installed here: its runtime is there, as the fuzz build needs.
if command -v clang >/dev/null; then
  path=$PATH
  install_deps "$work/list"
  [[ $status -eq 0 ]] || fail "the installed clang's runtime: $message"
fi
echo "install-deps: names what is missing, finds clang's runtime by its version"
