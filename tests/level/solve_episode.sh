#!/bin/bash
# Proves one shipped episode with the solver: a script found from the
# program's start with the speaker (sound mode 3), played headless by the
# game, ends at the goal. Then each of its levels is solved alone in a silent
# game directory (sound mode 1): its margin is the one the episode printed.
#   solve_episode.sh BUILD_DIR EPISODE
set -u
build=$1
episode=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/game" "$work/silent"
cp -r "$build/game/." "$work/game/"
cp -r "$build/game/." "$work/silent/"
printf '\003\002\000\000\000\000\000\000\000\000' > "$work/game/SOUND.CFG"
printf '\001\002\000\000\000\000\000\000\000\000' > "$work/silent/SOUND.CFG"
# The time budget is wide here: the sanitizer builds run many times slower.
if ! "$build/frostopia2-level" solve --dir "$work/game" --episode "$episode" --out "$work/solved.play" \
    --jobs 4 --seconds 1200 > "$work/episode.txt"; then
  echo "FAIL: episode $episode is not solved"
  cat "$work/episode.txt"
  exit 1
fi
cat "$work/episode.txt"
if ! grep -qx '# sound mode 3' "$work/solved.play"; then
  echo "FAIL: the script of episode $episode does not say its sound mode"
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

# The sanitizer build proves the episode only: the margins' sameness is the
# plain build's to show.
grep -q '^FROSTOPIA_SANITIZE:BOOL=ON' "$build/CMakeCache.txt" && exit 0
file=$(sed -n "$((2 * episode))p" "$build/game/episode.lst" | tr -d '\r' | sed 's/ *$//')
status=0
while read -r _ level _ _ _ _ margin; do
  level=${level%:}
  alone=$("$build/frostopia2-level" solve --dir "$work/silent" --level-file "$file" --level "$level" \
      --out "$work/level$level.play" --jobs 4 --seconds 1200)
  if [ "$alone" != "level $level: solved, ${alone#*solved, }" ] || [ "${alone##* }" != "$margin" ]; then
    echo "FAIL: $file level $level alone in sound mode 1 gives '$alone', in episode $episode with the speaker margin $margin"
    status=1
  fi
done < "$work/episode.txt"
exit $status
