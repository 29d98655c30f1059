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
mkdir "$work/live" "$work/replay"
game_copy "$build" "$work/live"
game_copy "$build" "$work/replay"

fail() {
  echo "FAIL: $1"
  cat "$work/live/game.out" 2>/dev/null
  exit 1
}

start_recorded_game "$work/live" "$build" || fail "no window titled \"Frostopia 2\""
game=$GAME
window=$WINDOW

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

end=$(trace_end "$work/live/trace.jsonl")
[ -n "$end" ] || fail "the trace does not end with exit"
keys=$(grep -c '^[0-9]' "$work/live/keys.play")
[ "$keys" -ge 10 ] || fail "only $keys key events were recorded"
replays_identically "$work/live" "$work/replay" "$end" "$build" || fail "the replay differs from the windowed run"
echo "replayed $keys key events to the same $(wc -l <"$work/live/trace.cut") trace events" \
  "($(grep -c '"ev":"frame"' "$work/live/trace.cut") game frames) up to $end s"
