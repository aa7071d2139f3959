#!/usr/bin/env bash
# Every #include of the programs' code reaches only its own folder or
# a folder whose library its own links, directly or through what that links;
# and docs/architecture.md's table says of each library exactly what CMake
# links it to. So an include upwards (transfer/ calling the menu, say) fails
# here even when the programs still build.
# Usage: tests/includes_test.sh LAYERS_FILE SOURCE_DIR
# LAYERS_FILE has a line per target: its name, its folder (or its main.cc)
# and the libraries it links, as CMake writes them into the build.
set -euo pipefail
export LC_ALL=C
layers=$1
cd "$2"

declare -A folder_of uses_of library_in
for_each_target() { cut -d' ' -f1 "$layers"; }
while read -r target folder uses; do
  folder_of[$target]=$folder
  uses_of[$target]=$uses
  case $folder in
  */main.cc) ;;
  *) library_in[$folder]=$target ;;
  esac
done <"$layers"
if [ ${#library_in[@]} -eq 0 ]; then
  echo "FAIL: no library read from $layers" >&2
  exit 1
fi

# The product libraries a target may use: itself and all it links, at any depth.
reachable() {
  local -A seen=()
  local todo=("$1") target
  while [ ${#todo[@]} -gt 0 ]; do
    target=${todo[0]}
    todo=("${todo[@]:1}")
    [ -n "${seen[$target]:-}" ] && continue
    seen[$target]=1
    # shellcheck disable=SC2206
    todo+=(${uses_of[$target]:-})
  done
  echo "${!seen[@]}"
}

# The top folders of the programs' code: an include in <...> that starts
# with one of them reaches a header of the tree as well (the tree's root is
# on the include path), so it is held to the same links.
declare -A top_folder
for folder in "${!library_in[@]}"; do top_folder[${folder%%/*}]=1; done

status=0
check_file() {
  local file=$1 owner=$2 allowed=" $(reachable "$2") " included folder
  while IFS= read -r included; do
    if [[ $included == \<* ]]; then
      included=${included#<}
      [ -n "${top_folder[${included%%/*}]:-}" ] || continue
    fi
    folder=${included%/*}
    [ "$folder" = "$included" ] && folder=.
    local library=${library_in[$folder]:-}
    if [ -z "$library" ]; then
      echo "FAIL: $file includes $included, which no library of the programs holds" >&2
      status=1
    elif [[ $allowed != *" $library "* ]]; then
      echo "FAIL: $file ($owner) includes $included of $library, which $owner does not link" >&2
      status=1
    fi
  done < <(sed -n -e 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"\([^"]*\)".*/\1/p' \
    -e 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*\(<[^>/]*\/[^>]*\)>.*/\1/p' "$file")
}

for target in $(for_each_target); do
  folder=${folder_of[$target]}
  case $folder in
  */main.cc) check_file "$folder" "$target" ;;
  *)
    for file in "$folder"/*.cc "$folder"/*.h; do
      [ -e "$file" ] || continue
      [ "${file##*/}" = main.cc ] && continue
      check_file "$file" "$target"
    done
    ;;
  esac
done

# The table's rows: | `folder/` | library | what it is | uses |
sorted() { tr ', ' '\n\n' | { grep -v '^$' || true; } | sort -u | tr '\n' ' '; }
for target in $(for_each_target); do
  row=$(awk -F'|' -v t="$target" '{ gsub(/ /, "", $3) } $3 == t { print $5 }' docs/architecture.md)
  if [ -z "$row" ]; then
    echo "FAIL: docs/architecture.md has no row for $target" >&2
    status=1
    continue
  fi
  linked=""
  for library in ${uses_of[$target]}; do
    [ -n "${folder_of[$library]:-}" ] && linked+="$library "
  done
  said=$(echo "$row" | sed 's/nothing//' | sorted)
  linked=$(echo "$linked" | sorted)
  if [ "$said" != "$linked" ]; then
    echo "FAIL: docs/architecture.md says $target uses '$said'; CMake links '$linked'" >&2
    status=1
  fi
done
exit $status
