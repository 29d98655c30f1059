#!/bin/bash
# Proves one shipped episode with the solver: a script found from the
# program's start, played headless by the game, ends at the goal.
#   solve_episode.sh BUILD_DIR EPISODE
set -u
build=$1
episode=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/game"
cp -r "$build/game/." "$work/game/"
printf '\003\002\000\000\000\000\000\000\000\000' > "$work/game/SOUND.CFG"
# The time budget is wide here: the sanitizer builds run many times slower.
if ! "$build/frostopia2-level" solve --dir "$work/game" --episode "$episode" --out "$work/solved.play" \
    --jobs 4 --seconds 1200; then
  echo "FAIL: episode $episode is not solved"
  exit 1
fi
if ! "$build/frostopia2" --headless --dir "$work/game" --play "$work/solved.play" --trace "$work/trace.jsonl"; then
  echo "FAIL: the script of episode $episode does not play to its end"
  exit 1
fi
if ! grep -q '"what":"exit","cause":"goal"' "$work/trace.jsonl"; then
  echo "FAIL: the script of episode $episode does not reach the goal"
  exit 1
fi
