#!/bin/bash
# The level editor driven by its keys in a window on a virtual X server: a
# shipped level opened, a pit painted, undone and painted again, saved, played
# from a column until the hero falls into the pit, and solved. The saved file
# passes the check and differs from the shipped one in the pit's cells alone.
# Usage: xvfb_editor.sh BUILD_DIR SOURCE_DIR
set -u
build=$(cd "$1" && pwd)
source=$(cd "$2" && pwd)
. "$source/tests/scripts/xvfb_server.bash"

check_window_build "$build"
[ -x "$build/frostopia2-edit" ] || skip "$build/frostopia2-edit was not built"
need_tool xdotool xdotool || skip "no xdotool"
need_tool xwd x11-apps || skip "no xwd"
work=$(mktemp -d)
start_xvfb
game_copy "$build" "$work"
printf '\001\0\0\0\0\0\0\0\0\0' >"$work/game/SOUND.CFG"  # silent: the solver's fastest
level="$work/game/firstfr.lev"

fail() {
  echo "FAIL: $1"
  cat "$work/editor.out"
  exit 1
}

(cd "$work" && exec "$build/frostopia2-edit" game/firstfr.lev --dir game >editor.out 2>&1) &
EDITOR=$!
window=$(await_window "level editor") || fail "no window titled \"level editor\""
xdotool windowfocus --sync "$window"
sleep 0.5

# Waits up to `seconds` for a status line matching `pattern`.
await() {
  local pattern=$1 seconds=$2
  for _ in $(seq $((seconds * 10))); do
    grep -q -- "$pattern" "$work/editor.out" && return 0
    kill -0 "$EDITOR" 2>/dev/null || fail "the editor ended while waiting for \"$pattern\""
    sleep 0.1
  done
  fail "no \"$pattern\" within $seconds s"
}
key() { xdotool key --delay 20 "$@"; }

# The pit: columns 36 to 38 of rows 9 and 10, the floor the hero runs on.
pit() {
  key Home Up Up Up Up Up Up Up Up Up
  key --repeat 35 Right
  key Down Down Down Down Down Down Down Down m Right Right Down
  xdotool type "."
  key f
}
pit
await "filled columns 36 to 38, rows 9 to 10 with empty" 5
key u
await "undone" 5
key Escape
pit
key F12
await "picture written to frostopia2-edit-0001.png" 5
key s
await "saved game/firstfr.lev" 5

# Played from column 30: the hero runs into the pit.
key Home
key --repeat 29 Right
key t
await "test play from column 30: the hero fell at column 3[678]" 30
key F12
await "picture written to frostopia2-edit-0002.png" 5

# Played from column 44, where no pit is near: the game in the editor's own
# window (no other opens), until Esc.
key Home
key --repeat 43 Right
key t
sleep 1.5
[ "$(xdotool search --name "Frostopia 2" | wc -l)" = 1 ] || fail "test play opened a window of its own"
key F12
xwd -id "$window" -silent >"$work/play.xwd"
# Held for a while: the game reads the last key of each frame, and a tap's
# release could come in the same frame as its press.
xdotool keydown Escape
sleep 0.3
xdotool keyup Escape
await "test play from column 44: Esc at column" 10
[ -e "$work/frostopia2-0001.png" ] || fail "no screenshot of the game during test play"
python3 "$source/tests/scripts/window_picture.py" "$work/play.xwd" "$work/frostopia2-0001.png" \
  "$build/xvfb_editor_play.png" >/dev/null || true  # the hero moves between the two: the picture is to look at

key g
await "solving level 1 in the background" 5
await "solved: \|not solved:" 400
grep -q "solved: solved.*taps of Up needed; the narrowest tap window" "$work/editor.out" ||
  fail "the level with its pit was not solved, or its taps not measured"
key F12
await "picture written to frostopia2-edit-0003.png" 5
key q
wait "$EDITOR"
status=$?
EDITOR=""
[ "$status" = 0 ] || fail "the editor ended with status $status"

"$build/frostopia2-level" check "$level" >"$work/check.out" 2>&1 || { cat "$work/check.out"; fail "the saved file fails the check"; }
# Bytes that differ: each must be a pit cell (line r, column c at (r - 1) x 648 + c).
expected=""
for row in 9 10; do
  for column in 36 37 38; do expected="$expected $(((row - 1) * 648 + column))"; done
done
changed=$(cmp -l "$build/game/firstfr.lev" "$level" | awk '{ printf " %s", $1 }')
[ "$changed" = "$expected" ] || fail "the saved file differs at bytes$changed, not at$expected"
cmp -l "$build/game/firstfr.lev" "$level" | awk '$3 != 56 { exit 1 }' || fail "a pit cell is not empty (.)"
for n in 1 2 3; do cp "$work/frostopia2-edit-000$n.png" "$build/xvfb_editor_$n.png"; done
echo "editor pictures: $build/xvfb_editor_1.png (the pit), _2 (the fall marked), _3 (the solver's path)," \
  "_play (the window in test play)"
