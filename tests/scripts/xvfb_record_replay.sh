#!/bin/bash
# A game played in the window with --record plays back exactly with
# --headless --play: the same trace, event for event, up to the moment the
# window was closed.
# Usage: xvfb_record_replay.sh BUILD_DIR SOURCE_DIR
set -u
build=$(cd "$1" && pwd)
source=$(cd "$2" && pwd)
. "$source/tests/scripts/xvfb_server.bash"

check_window_build "$build"
need_tool xdotool xdotool || skip "no xdotool"
work=$(mktemp -d)
start_xvfb
trap 'kill $XVFB_PID 2>/dev/null; rm -rf "$work"' EXIT
mkdir "$work/live" "$work/replay"
game_copy "$build" "$work/live"
game_copy "$build" "$work/replay"

fail() {
  echo "FAIL: $1"
  cat "$work/live/game.out" 2>/dev/null
  exit 1
}

(cd "$work/live" && exec "$build/frostopia2" --dir game --record keys.play --trace trace.jsonl >game.out 2>&1) &
game=$!
window=""
for _ in $(seq 100); do
  window=$(xdotool search --name "Frostopia 2" 2>/dev/null | head -1)
  [ -n "$window" ] && break
  sleep 0.05
done
[ -n "$window" ] || fail "no window titled \"Frostopia 2\""

press() { xdotool key --window "$window" "$@"; }
sleep 1; press Escape       # skip the intro
sleep 4; press Return       # new game
sleep 3; press Return       # the first episode
sleep 3
xdotool keydown --window "$window" Right
sleep 1.5
xdotool keyup --window "$window" Right
press Up; sleep 1; press Up; sleep 1.5
press Escape; sleep 2
press Down; sleep 1
kill -TERM "$game"          # closes like the window's close button
wait "$game"
status=$?
[ "$status" = 0 ] || fail "the windowed run ended with status $status"

end=$(tail -1 "$work/live/trace.jsonl" | sed -n 's/.*"ev":"exit","t":\([0-9.]*\).*/\1/p')
[ -n "$end" ] || fail "the trace does not end with exit"
keys=$(grep -c '^[0-9]' "$work/live/keys.play")
[ "$keys" -ge 10 ] || fail "only $keys key events were recorded"
{ cat "$work/live/keys.play"; echo "$end quit"; } >"$work/replay/keys.play"
(cd "$work/replay" && "$build/frostopia2" --headless --dir game --play keys.play --trace trace.jsonl) ||
  fail "the replay ended with status $?"

before_end() { awk -v end="$end" -F'"t":' '{ split($2, t, ","); if (t[1] + 0 < end + 0) print }' "$1"; }
before_end "$work/live/trace.jsonl" >"$work/live.cut"
before_end "$work/replay/trace.jsonl" >"$work/replay.cut"
diff "$work/live.cut" "$work/replay.cut" >"$work/diff" || {
  head -20 "$work/diff"
  fail "the replay differs from the windowed run"
}
echo "replayed $keys key events to the same $(wc -l <"$work/live.cut") trace events" \
  "($(grep -c '"ev":"frame"' "$work/live.cut") game frames) up to $end s"
