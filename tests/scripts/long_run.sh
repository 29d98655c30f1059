#!/usr/bin/env bash
# An hour and more of play headless (tests/reliability/long_play.sh: new
# games, cheats, saves, loads, deaths), checked through the trace: it runs
# to its end without an error stop, and the peak memory of the whole run is
# no larger than that of its first minute (within a small margin).
# Usage: long_run.sh BUILD_DIR SOURCE_DIR
set -euo pipefail
build=$(cd "$1" && pwd)
source=$(cd "$2" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp -r "$build/game" "$work/game"
printf '\003\0\0\0\0\0\0\0\0\0' >"$work/game/SOUND.CFG"
"$source/tests/reliability/long_play.sh" 25 >"$work/long.play"
end=$(tail -n 1 "$work/long.play" | cut -d' ' -f1)

# Peak resident memory in kB of one headless run until virtual time $1. In a
# sanitizer build the quarantine of freed memory is kept small, or it would
# count as growth.
peak_kb() {
  local status=0
  ASAN_OPTIONS="${ASAN_OPTIONS:-}${ASAN_OPTIONS:+:}quarantine_size_mb=1" python3 - "$build/frostopia2" --headless --dir "$work/game" --play "$work/long.play" \
    --trace "$work/trace-$1.jsonl" --timeout "$1" <<'PY' || status=$?
import resource, subprocess, sys
status = subprocess.run(sys.argv[1:]).returncode
print(resource.getrusage(resource.RUSAGE_CHILDREN).ru_maxrss)
sys.exit(status)
PY
  return $status
}
fail() { echo "FAIL: $*" >&2; exit 1; }

status=0
first=$(peak_kb 60) || status=$?
[ $status -eq 3 ] || fail "the first minute ended with status $status, not at its time limit (3)"
status=0
ten=$(peak_kb 600) || status=$?
[ $status -eq 3 ] || fail "ten minutes ended with status $status, not at their time limit (3)"
start=$(date +%s)
status=0
whole=$(peak_kb "$((${end%.*} + 60))") || status=$?
[ $status -eq 0 ] || fail "the long run ended with status $status"
echo "virtual time ${end} s played in $(($(date +%s) - start)) s"
echo "peak memory: first minute ${first} kB, ten minutes ${ten} kB, whole run ${whole} kB"

trace=$work/trace-$((${end%.*} + 60)).jsonl
count() { grep -c -- "$1" "$trace" || true; }
grep -q '"ev":"error"' "$trace" && fail "error stop: $(grep '"ev":"error"' "$trace")"
tail -n 1 "$trace" | grep -q '"status":0' || fail "did not end through quit: $(tail -n 1 "$trace")"
games=$(count '"what":"enter"')
deaths=$(grep -cE '"cause":"(fall|deadly|enemy|beam)"' "$trace" || true)
echo "games $games, deaths $deaths, left by Esc $(count '"cause":"esc"'), goals $(count '"cause":"goal"')," \
  "saves $(count '"text":"SAVE GAME"'), loads $(count '"text":"LOAD GAME"')," \
  "cheats on $(count 'MOJOON ENABLED'), flights $(count 'learned to fly'), warps $(count '"text":"Level number? "')"
[ "$games" -ge 40 ] || fail "only $games games"
[ "$deaths" -ge 5 ] || fail "only $deaths deaths"
[ "$(count '"text":"SAVE GAME"')" -ge 20 ] || fail "too few saves"
[ "$(count '"text":"LOAD GAME"')" -ge 20 ] || fail "too few loads"
[ "$(count 'MOJOON ENABLED')" -ge 20 ] || fail "too few cheats"
# The whole run may not hold more than the first minute did, give or take 10 %.
# Under the sanitizers their own records grow with every new path the game
# takes (the load screen comes after the first minute): there the whole run
# is held to the first ten minutes, give or take 10 %.
if ldd "$build/frostopia2" | grep libasan > /dev/null; then
  [ "$whole" -le $((ten + ten / 10)) ] || fail "memory grew from ${ten} kB at ten minutes to ${whole} kB"
else
  [ "$whole" -le $((first + first / 10)) ] || fail "memory grew from ${first} kB to ${whole} kB"
fi
echo "long run passed"
