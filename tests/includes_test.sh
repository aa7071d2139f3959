#!/usr/bin/env bash
# Every #include of the programs' code reaches only its own folder or
# a folder whose library its own links, directly or through what that links;
# docs/architecture.md's table says of each library exactly what CMake
# links it to; and the table, which lists the libraries bottom-up, has each
# use only rows above it, so that no arrow points upwards and no libraries
# link each other in a circle. So an include upwards (transfer/ calling the
# menu, say) fails here even when the programs still build, and so does a
# link upwards that CMake, the table and the includes agree on.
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
# check_file FILE OWNER ALLOWED: ALLOWED is what OWNER reaches, between spaces.
check_file() {
  local file=$1 owner=$2 allowed=$3 included folder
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
  allowed=" $(reachable "$target") "
  case $folder in
  */main.cc) check_file "$folder" "$target" "$allowed" ;;
  *)
    for file in "$folder"/*.cc "$folder"/*.h; do
      [ -e "$file" ] || continue
      [ "${file##*/}" = main.cc ] && continue
      check_file "$file" "$target" "$allowed"
    done
    ;;
  esac
done

# The table's rows: | `folder/` | library | what it is | uses |
# Their order, bottom-up: a library's place among the rows of the targets.
declare -A place_of
rows=0
while read -r name; do
  if [ -n "$name" ] && [ -n "${folder_of[$name]:-}" ] && [ -z "${place_of[$name]:-}" ]; then
    place_of[$name]=$((rows += 1))
  fi
done < <(awk -F'|' '{ gsub(/ /, "", $3); print $3 }' docs/architecture.md)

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
  for library in $linked; do
    [ -n "${place_of[$library]:-}" ] || continue
    if [ "${place_of[$library]}" -ge "${place_of[$target]}" ]; then
      echo "FAIL: $target uses $library, which docs/architecture.md lists after it:" \
        "an arrow points upwards" >&2
      status=1
    fi
  done
done

# A circle of links, each found once from where the walk first meets it.
# (A table in order cannot hold one, but a circle needs more than putting
# a row elsewhere to mend, so it is named as such.)
declare -A walked
path=()
walk() {
  local target=$1 library i
  walked[$target]=on_path
  path+=("$target")
  for library in ${uses_of[$target]:-}; do
    [ -n "${folder_of[$library]:-}" ] || continue
    case ${walked[$library]:-} in
    on_path)
      for ((i = 0; i < ${#path[@]}; i++)); do [ "${path[i]}" = "$library" ] && break; done
      local circle="${path[*]:i} $library"
      echo "FAIL: a circle of links: ${circle// / -> }" >&2
      status=1
      ;;
    walked) ;;
    *) walk "$library" ;;
    esac
  done
  unset 'path[-1]'
  walked[$target]=walked
}
for target in $(for_each_target); do
  [ -n "${walked[$target]:-}" ] || walk "$target"
done
exit $status
