#!/bin/bash
# The level solver on small fixture episodes: a low wall that a jump clears
# anywhere near it (a wide margin), a pit that only a precise jump clears (a
# narrow margin), each written as a script that the game plays headless to the
# goal; and a pit too wide to jump, reported unsolved at the column the hero
# reached, with status 1 and no script. One level solved alone (--level-file,
# --level) gives the margin its episode gave, and a script that the game plays
# from that level's first frame; a script says its sound mode and the game
# warns when it plays it in another. --out and --jobs are refused before the
# search.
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
grep -qx '# sound mode 3' "$work/1.play" || fail "the episode's script does not say its sound mode"

# The wide pit alone: the margin of its episode, and a script timed from the
# level's first frame.
episode_margin=$(solve 2 | sed -n 's/^level 1: solved, [0-9]* frames, margin \([0-9]*\)$/\1/p')
alone=$("$build/frostopia2-level" solve --dir "$work/game" --level-file widepit.lev --level 1 --out "$work/alone.play" \
  --jobs 2 --seconds 600) || fail "the wide pit alone is not solved: $alone"
[ "${alone##* }" = "$episode_margin" ] || fail "the wide pit alone gives '$alone', in its episode margin $episode_margin"
grep -qx '# sound mode 3' "$work/alone.play" || fail "the level's script does not say its sound mode"
"$build/frostopia2" --headless --dir "$work/game" --level-file widepit.lev --level 1 --play "$work/alone.play" \
  --trace "$work/alone.jsonl" 2> "$work/alone.err" || fail "the level's script does not play to its end"
grep -q '"what":"exit","cause":"goal"' "$work/alone.jsonl" || fail "the level's script does not reach the goal"
[ -s "$work/alone.err" ] && fail "the level's script in its own sound mode warns: $(cat "$work/alone.err")"
mkdir "$work/silent"
cp -r "$work/game/." "$work/silent/"
printf '\001\002\000\000\000\000\000\000\000\000' > "$work/silent/SOUND.CFG"
"$build/frostopia2" --headless --dir "$work/silent" --level-file widepit.lev --level 1 --play "$work/alone.play" \
  --trace "$work/silent.jsonl" 2> "$work/silent.err"
grep -q "warning: .*alone.play was found in sound mode 3, but SOUND.CFG sets sound mode 1" "$work/silent.err" ||
  fail "no warning for a script of another sound mode: $(cat "$work/silent.err")"

# Refused before any search: --out where nothing can be written, --jobs
# beyond the processors, a level the file does not hold.
refused() {  # expected status, expected message, solve arguments...
  local want=$1 message=$2 output got
  shift 2
  output=$(timeout 20 "$build/frostopia2-level" solve --dir "$work/game" "$@" 2>&1)
  got=$?
  [ "$got" -eq "$want" ] || fail "solve $* ended with $got, not $want: $output"
  grep -q -- "$message" <<<"$output" || fail "solve $* says '$output', not '$message'"
}
refused 1 "nodir/x.play: cannot be written" --episode 1 --out "$work/nodir/x.play"
refused 1 "is not a plain file" --episode 1 --out "$work"
refused 64 "is more than the $(nproc) processors" --episode 1 --out "$work/x.play" --jobs $(($(nproc) + 1))
refused 1 "widepit.lev holds 1 complete level, so it has no level 2" --level-file widepit.lev --level 2 --out "$work/x.play"
[ -e "$work/x.play" ] && fail "a refused solve leaves its --out behind"
# A number is taken whole or the command is refused.
for bad in "--episode 1x" "--episode 99999999999" "--jobs 2x" "--seconds 5s" "--seconds inf" "--seconds nan"; do
  refused 64 "usage:" --episode 1 --out "$work/x.play" $bad
done
refused 64 "usage:" --level-file widepit.lev --level 1.5 --out "$work/x.play"
# --out a link to nothing yet: the link stays and nothing appears where it leads.
ln -s "$work/led-to.play" "$work/link.play"
refused 1 "has no level 2" --level-file widepit.lev --level 2 --out "$work/link.play"
[ -L "$work/link.play" ] || fail "a refused solve removed the link given as --out"
[ -e "$work/led-to.play" ] && fail "a refused solve made the file a --out link leads to"

output=$(solve 3)
[ $? -eq 1 ] || fail "the wide pit does not end with status 1"
[ "$output" = "level 1: unsolved, furthest column 32" ] || fail "the wide pit is reported as '$output'"
[ -e "$work/3.play" ] && fail "a script is written for the wide pit"
exit $status
