#!/bin/bash
# The level tool: every shipped level file passes the check, a broken file is
# reported with file, level, column and row, and a map renders.
set -u
build=$1
source=$2
tool=$build/frostopia2-level
status=0

for file in "$source"/data/levels/*.lev "$source"/data/levels/default.LEV; do
  if ! "$tool" check "$file"; then
    echo "FAIL: $file does not pass the check"
    status=1
  fi
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Ten lines, one with a comma at column 5 and one too short.
{
  for i in 1 2 3 4 5 6 7 8 9 10; do
    case $i in
      3) printf '1111,%0641d\r\n' 0 | tr 0 1 ;;
      7) printf '111\r\n' ;;
      *) printf '%0646d\r\n' 0 | tr 0 1 ;;
    esac
  done
} > "$work/bad.lev"
output=$("$tool" check "$work/bad.lev")
if [ $? -eq 0 ]; then
  echo "FAIL: a broken file passes the check"
  status=1
fi
for expected in "bad.lev: level 1, column 5, row 3: error: a comma" \
    "bad.lev: level 1, row 7: note: line has 3 characters" "level 1: error: the last level has no goal"; do
  if ! grep -q "$expected" <<<"$output"; then
    echo "FAIL: check output lacks '$expected':"
    echo "$output"
    status=1
  fi
done

if ! "$tool" render "$source/data/levels/default.LEV" "$work/map.png" --dir "$build/game" --columns 1-32; then
  echo "FAIL: render"
  status=1
elif [ "$(head -c 8 "$work/map.png" | od -An -tx1 | tr -d ' \n')" != "89504e470d0a1a0a" ]; then
  echo "FAIL: render wrote no PNG"
  status=1
fi
exit $status
