#!/bin/bash
# The level solver on small fixture episodes: a low wall that a jump clears
# anywhere near it (a wide margin), a pit that only a precise jump clears (a
# narrow margin), each written as a script that the game plays headless to the
# goal; and a pit too wide to jump, reported unsolved at the column the hero
# reached, with status 1 and no script.
set -u
build=$1
source=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
status=0
mkdir "$work/game"
cp -r "$build/game/." "$work/game/"
cp "$source"/tests/fixtures/solver/* "$work/game/"
printf '\003\002\000\000\000\000\000\000\000\000' > "$work/game/SOUND.CFG"

solve() {
  "$build/frostopia2-level" solve --dir "$work/game" --episode "$1" --out "$work/$1.play" --jobs 2 --seconds 600
}

fail() {
  echo "FAIL: $*"
  status=1
}

check_solved() {  # episode, lowest margin, highest margin
  local output margin
  output=$(solve "$1") || fail "episode $1 is not solved: $output"
  margin=$(sed -n 's/^level 1: solved, [0-9]* frames, margin \([0-9]*\)$/\1/p' <<<"$output")
  if [ -z "$margin" ] || [ "$margin" -lt "$2" ] || [ "$margin" -gt "$3" ]; then
    fail "episode $1: margin '$margin' is not within $2 to $3: $output"
  fi
  if ! "$build/frostopia2" --headless --dir "$work/game" --play "$work/$1.play" --trace "$work/$1.jsonl"; then
    fail "episode $1: the script does not play to its end"
  fi
  grep -q '"what":"exit","cause":"goal"' "$work/$1.jsonl" || fail "episode $1: the script does not reach the goal"
}

check_solved 1 20 61
check_solved 2 1 3

output=$(solve 3)
[ $? -eq 1 ] || fail "the wide pit does not end with status 1"
[ "$output" = "level 1: unsolved, furthest column 32" ] || fail "the wide pit is reported as '$output'"
[ -e "$work/3.play" ] && fail "a script is written for the wide pit"
exit $status
