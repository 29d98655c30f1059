#!/bin/bash
# The window on a virtual X server: a dump of the window must show the game's
# own screenshot, scaled to fill a 4:3 window of 960 x 720 (--scale 3).
# Usage: xvfb_window.sh BUILD_DIR SOURCE_DIR
set -u
build=$(cd "$1" && pwd)
source=$(cd "$2" && pwd)
. "$source/tests/scripts/xvfb_server.bash"

check_window_build "$build"
need_tool xwd x11-apps || skip "no xwd"
need_tool xwininfo x11-utils || skip "no xwininfo"
work=$(mktemp -d)
start_xvfb
trap 'kill $XVFB_PID 2>/dev/null; rm -rf "$work"' EXIT
game_copy "$build" "$work"

# Two shots a second and a half apart: when they are the same, the screen
# stood still while the window was dumped between them.
cat >"$work/window.play" <<'PLAY'
1 tap Esc
8 shot first.png
9.5 shot second.png
11 quit
PLAY
(cd "$work" && "$build/frostopia2" --dir game --play window.play >game.out 2>&1; echo $? >status) &
runner=$!
for _ in $(seq 200); do
  [ -e "$work/first.png" ] && break
  sleep 0.05
done
sleep 0.5
id=$(xwininfo -name "Frostopia 2" 2>/dev/null | awk '/Window id:/ {print $4}')
[ -n "$id" ] && xwd -id "$id" -silent >"$work/window.xwd"
wait "$runner"

fail() {
  echo "FAIL: $1"
  cat "$work/game.out"
  exit 1
}
[ "$(cat "$work/status")" = 0 ] || fail "the game ended with status $(cat "$work/status")"
[ -n "$id" ] || fail "no window titled \"Frostopia 2\""
[ -s "$work/window.xwd" ] || fail "no window dump"
cmp -s "$work/first.png" "$work/second.png" || fail "the screen changed while the window was dumped"
python3 "$source/tests/scripts/window_picture.py" "$work/window.xwd" "$work/first.png" "$build/xvfb_window.png" ||
  fail "the window does not show the screen"
cp "$work/first.png" "$build/xvfb_window_shot.png"
echo "window picture: $build/xvfb_window.png (the game's own: $build/xvfb_window_shot.png)"
