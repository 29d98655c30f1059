#!/bin/bash
# The clock stands still while the window is away: hidden, then without the
# keyboard focus it had. A game recorded across both pauses replays exactly
# with --headless --play; a run driven by --play never pauses.
# Usage: xvfb_away_pause.sh BUILD_DIR SOURCE_DIR
set -u
build=$(cd "$1" && pwd)
source=$(cd "$2" && pwd)
. "$source/tests/scripts/xvfb_server.bash"

check_window_build "$build"
need_tool xdotool xdotool || skip "no xdotool"
need_tool xwininfo x11-utils || skip "no xwininfo"
work=$(mktemp -d)
start_xvfb
mkdir "$work/live" "$work/replay" "$work/scripted"
for dir in live replay scripted; do game_copy "$build" "$work/$dir"; done

fail() {
  echo "FAIL: $1"
  cat "$work/live/game.out" 2>/dev/null
  exit 1
}
root=$(xwininfo -root | awk '/Window id:/ {print $4}')

# Played in the window, the penguin running while it goes away twice.
started=$(seconds)
start_recorded_game "$work/live" "$build" || fail "no window titled \"Frostopia 2\""
press() { xdotool key --window "$WINDOW" "$@"; }
sleep 1; press Escape       # skip the intro
sleep 4; press Return       # new game
sleep 3; press Return       # the first episode
sleep 3
xdotool windowfocus --sync "$WINDOW"
xdotool keydown --window "$WINDOW" Right
sleep 1
xdotool windowunmap --sync "$WINDOW"; sleep 3   # hidden
xdotool windowmap --sync "$WINDOW"
xdotool windowfocus --sync "$WINDOW"
xdotool keydown --window "$WINDOW" Right
sleep 1
xdotool windowfocus --sync "$root"; sleep 3     # the focus elsewhere
xdotool windowfocus --sync "$WINDOW"
sleep 1
xdotool keyup --window "$WINDOW" Right
press Up; sleep 1.5
kill -TERM "$GAME"
wait "$GAME"
status=$?
wall=$(echo "$(seconds) - $started" | bc)
[ "$status" = 0 ] || fail "the windowed run ended with status $status"

end=$(trace_end "$work/live/trace.jsonl")
[ -n "$end" ] || fail "the trace does not end with exit"
# Six seconds away: the game's clock must show at least five fewer.
[ "$(echo "$end < $wall - 5" | bc)" = 1 ] ||
  fail "the clock ran on while the window was away: $end s of game in $wall s"
replays_identically "$work/live" "$work/replay" "$end" "$build" ||
  fail "the replay differs from the windowed run"
echo "away twice: $end s of game in $wall s, replayed to the same" \
  "$(wc -l <"$work/live/trace.cut") trace events"

# Driven by a play script: hidden for six of its eight seconds, the run still
# ends on time (a pause would make it last fourteen).
printf '1 tap Esc\n8 quit\n' >"$work/scripted/short.play"
started=$(seconds)
(cd "$work/scripted" && exec "$build/frostopia2" --dir game --play short.play >game.out 2>&1) &
scripted=$!
sleep 2
window=$(xdotool search --name "Frostopia 2" 2>/dev/null | head -1)
[ -n "$window" ] || fail "no window for the scripted run"
xdotool windowunmap --sync "$window"; sleep 6
xdotool windowmap --sync "$window"
wait "$scripted" || fail "the scripted run ended with status $?"
wall=$(echo "$(seconds) - $started" | bc)
[ "$(echo "$wall < 12" | bc)" = 1 ] || fail "the scripted run paused: it took $wall s for 8 s"
echo "scripted run: 8 s of game in $wall s, hidden for 6 s of it"
