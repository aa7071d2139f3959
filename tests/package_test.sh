#!/usr/bin/env bash
# Builds the Debian package from a build directory and checks it as a user
# meets it: lintian at info level finds nothing the overrides list does not
# explain; apt-get would install it with what the machine has; and,
# unpacked into a temporary root, every program is hardened as Debian builds
# its own and stripped of the compiler's notes, runs, and has a manual page
# that man renders without a warning.
# Usage: tests/package_test.sh BUILD_DIR [--instrumented] [--printf-unchecked]
# --instrumented: the build is the sanitizer one, which keeps its own flags
# in place of the hardening, so neither lintian's hardening tags nor the
# hardening checks apply; everything else does.
# --printf-unchecked: the compiler cannot check the printf family
# (glibc's checked forms of them need gcc's __builtin_va_arg_pack, which
# clang lacks), so a program that calls no other checked function has none.
# Then lintian's hardening-no-fortify-functions is expected of a program,
# and -D_FORTIFY_SOURCE is checked over the programs together: one of them
# at least must call a checked function.
set -euo pipefail
build=$(cd "$1" && pwd)
shift
instrumented=false
printf_unchecked=false
for option in "$@"; do
  case $option in
    --instrumented) instrumented=true ;;
    --printf-unchecked) printf_unchecked=true ;;
    *)
      echo "tests/package_test.sh: unknown option $option" >&2
      exit 2
      ;;
  esac
done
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

# Every tag, down to info, pedantic and experimental ones, fails unless the
# overrides list names it with a reason. (--info alone only explains each
# tag; --display-info shows the info level.) With --fail-on none lintian
# itself fails only when it cannot run.
overrides=$(cd "$(dirname "$0")/.." && pwd)/packaging/lintian-overrides
declare -A passed=()
while IFS= read -r line; do
  [[ -z ${line// /} || $line == \#* ]] && continue
  override=${line%%#*}
  read -r -a words <<<"$override"
  override=${words[*]} # the tag and its context, single spaces
  reason=${line#*#}
  [[ $line == *#* && -n ${reason// /} && -n $override ]] ||
    fail "packaging/lintian-overrides: no reason given for: $line"
  passed[$override]=unused
done <"$overrides"
lintian --info --display-info --pedantic --display-experimental --fail-on none "$deb" >"$work/lintian.log" 2>&1 || {
  cat "$work/lintian.log" >&2
  fail "lintian did not run"
}
unexplained=()
while IFS= read -r tag_line; do
  # "I: z88ie: TAG CONTEXT": passed by TAG alone or by TAG CONTEXT.
  read -r _ _ tag context <<<"$tag_line"
  $instrumented && [[ $tag == hardening-* ]] && continue
  $printf_unchecked && [[ $tag == hardening-no-fortify-functions ]] && continue
  for key in "$tag $context" "$tag"; do
    if [[ -n ${passed[$key]+set} ]]; then
      passed[$key]=used
      continue 2
    fi
  done
  unexplained+=("$tag_line")
done < <(grep -E '^[EWIPX]: ' "$work/lintian.log")
if [[ ${#unexplained[@]} -gt 0 ]]; then
  cat "$work/lintian.log" >&2
  fail "lintian tags not in packaging/lintian-overrides: $(printf '\n  %s' "${unexplained[@]}")"
fi
for key in "${!passed[@]}"; do
  [[ ${passed[$key]} == used ]] || echo "note: lintian no longer reports $key; drop its override"
done
echo "lintian: no tag but those overridden ($(( ${#passed[@]} )) in the list)"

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

# What Debian's hardening flags leave in a program, seen from outside, so
# that a build that lost one fails here whatever lintian checks.
check_hardened() {
  local program=$1 name
  name=$(basename "$program")
  readelf -hW "$program" | grep -q 'Type: *DYN' || fail "$name is not position-independent (-pie)"
  readelf -lW "$program" | grep -q 'GNU_RELRO' || fail "$name has no read-only relocations (-z relro)"
  readelf -dW "$program" | grep -q 'BIND_NOW' || fail "$name binds lazily (-z now)"
  local symbols
  symbols=$(readelf --dyn-syms -W "$program")
  grep -q '__stack_chk_fail' <<<"$symbols" || fail "$name has no stack protector"
  if grep -qE '__[a-z]+_chk\b' <<<"$(grep -v __stack_chk <<<"$symbols")"; then
    fortified+=("$name")
  elif ! $printf_unchecked; then
    fail "$name calls no checked function (-D_FORTIFY_SOURCE)"
  fi
  if readelf -SW "$program" | grep -qE '\] \.(comment|note) '; then
    fail "$name keeps a .comment or .note section"
  fi
}

fortified=()
for program in "$bin"/*; do
  name=$(basename "$program")
  $instrumented || check_hardened "$program"
  page=$man1/$name.1.gz
  [[ -f $page ]] || fail "$name has no manual page"
  case $name in
    z88ie)
      # No terminal, no keys and no line: the menu is drawn and the end of
      # input ends the program with status 0. Descriptor 3 is closed, as
      # whatever the test runner left there is no line.
      "$program" </dev/null 3<&- >"$work/z88ie.out" 2>&1 || fail "z88ie without input exits $?"
      grep -q 'Z88 Import/Export Support Program' "$work/z88ie.out" ||
        fail "z88ie shows no menu"
      ;;
    *)
      "$program" --help >"$work/help.out" 2>&1 || fail "$name --help exits $?"
      grep -qi 'usage' "$work/help.out" || fail "$name --help shows no usage"
      ;;
  esac
done

if ! $instrumented && [[ ${#fortified[@]} -eq 0 ]]; then
  fail "no program calls a checked function (-D_FORTIFY_SOURCE)"
fi
$printf_unchecked && echo "programs with checked calls (the printf family unchecked): ${fortified[*]}"

if [[ -x $bin/z88ie-serial ]]; then
  # The launcher must find the z88ie installed beside it, with nothing on the
  # PATH to fall back on. script(1) gives it a pseudo-terminal of its own as
  # /dev/tty, a serial line no other program holds; the end of input then
  # ends z88ie.
  status=0
  env -u Z88IE_PROGRAM PATH=/nonexistent /usr/bin/script -qec \
    "$(printf '%q /dev/tty </dev/null' "$bin/z88ie-serial")" /dev/null </dev/null \
    >"$work/serial.out" 2>&1 || status=$?
  [[ $status -eq 0 ]] || {
    cat "$work/serial.out" >&2
    fail "z88ie-serial on a pseudo-terminal exits $status"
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
