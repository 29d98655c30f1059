#!/bin/bash
# The window on a virtual X server: a dump of the window must show the game's
# own screenshot, scaled to fill a 4:3 window of 960 x 720 (--scale 3).
# Usage: xvfb_window.sh BUILD_DIR SOURCE_DIR
set -u
build=$(cd "$1" && pwd)
source=$(cd "$2" && pwd)
game=$build/frostopia2

skip() {
  echo "skipped: $1"
  exit 0
}
command -v Xvfb >/dev/null || skip "Xvfb is not installed"
if ! command -v xwd >/dev/null; then
  apt-get install -y x11-apps >/dev/null 2>&1 || skip "xwd is not installed and cannot be installed"
fi
command -v xwininfo >/dev/null || apt-get install -y x11-utils >/dev/null 2>&1 || skip "no xwininfo"
[ -x "$game" ] || skip "$game was not built"
[ -d "$build/game" ] || skip "no game directory in $build"
ldd "$game" | grep -q libSDL2 || skip "this build has no window"

work=$(mktemp -d)
server=""
cleanup() {
  [ -n "$server" ] && kill "$server" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

display=""
for n in $(seq 91 140); do
  if [ ! -e /tmp/.X11-unix/X$n ] && [ ! -e /tmp/.X$n-lock ]; then
    display=:$n
    break
  fi
done
[ -n "$display" ] || skip "no free X display number"
Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
server=$!
for _ in $(seq 50); do
  [ -e "/tmp/.X11-unix/X${display#:}" ] && break
  sleep 0.1
done
[ -e "/tmp/.X11-unix/X${display#:}" ] || skip "Xvfb did not start"
export DISPLAY=$display SDL_AUDIODRIVER=dummy

cp -r "$build/game" "$work/game"
printf '\003\0\0\0\0\0\0\0\0\0' >"$work/game/SOUND.CFG"
# Two shots a second and a half apart: when they are the same, the screen
# stood still while the window was dumped between them.
cat >"$work/window.play" <<'PLAY'
1 tap Esc
8 shot first.png
9.5 shot second.png
11 quit
PLAY
(cd "$work" && "$game" --dir game --play window.play --trace trace.jsonl >game.out 2>&1; echo $? >status) &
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
