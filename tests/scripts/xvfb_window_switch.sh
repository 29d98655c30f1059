#!/bin/bash
# A full-screen switch and back, and a restore from minimized, never show a
# wrong picture: every change the X server reports is the picture from
# before, the same screen at the new size, or black; in the window's own
# pixels and with vsync through the renderer. Runs under a window
# manager (openbox, which full screen needs) on a virtual X server; the
# pictures after each switch are left in BUILD_DIR/window-*.png.
# Usage: xvfb_window_switch.sh BUILD_DIR SOURCE_DIR
set -u
build=$(cd "$1" && pwd)
source=$(cd "$2" && pwd)
. "$source/tests/scripts/xvfb_server.bash"

check_window_build "$build"
need_tool xdotool xdotool || skip "no xdotool"
need_tool openbox openbox || skip "no openbox"
command -v cc >/dev/null || skip "no C compiler"
work=$(mktemp -d)
start_xvfb
cc -O2 -o "$work/window_frames" "$source/tests/scripts/window_frames.c" -lX11 -lXdamage -lXtst 2>/dev/null ||
  skip "no X damage or test headers"
openbox >/dev/null 2>&1 &
sleep 1

fail() {
  echo "FAIL: $1"
  cat "$work/game.out" 2>/dev/null
  exit 1
}
# The game on a still floor (nothing moves while Mirdu stands at the wall).
game_copy "$build" "$work"
cp "$source/bench/host/still_level/"* "$work/game/"
mkdir -p "$XDG_CONFIG_HOME/frostopia2"

# Captures what the window shows for a second after KEY (or, with "none",
# after ACTION), and checks it.
switch() {
  local name=$1 key=$2 action=${3:-}
  mkdir "$work/$name"
  "$work/window_frames" "$window" "$key" 1000 "$work/$name" >"$work/$name.out" &
  local watcher=$!
  for _ in $(seq 50); do grep -q ready "$work/$name.out" && break; sleep 0.02; done
  [ -n "$action" ] && $action
  wait $watcher
  python3 "$source/tests/scripts/window_frames_check.py" "$work/$name" "$build/window-$name.png" ||
    fail "$name: a wrong picture"
  sleep 0.5
}

# The window's own pixels, then the renderer on the display's refresh.
for vsync in no yes; do
  echo "vsync = $vsync" >"$XDG_CONFIG_HOME/frostopia2/settings.ini"
  (cd "$work" && exec "$build/frostopia2" --dir game >game.out 2>&1) &
  game=$!
  window=$(await_window "Frostopia 2" last) || fail "no window titled \"Frostopia 2\""
  xdotool windowactivate --sync "$window"
  press() { xdotool key --window "$window" "$1"; }
  sleep 1; press Escape; sleep 4; press Return; sleep 3; press Return; sleep 2; press Up; sleep 2
  suffix=""
  [ $vsync = yes ] && suffix=-vsync
  switch fullscreen$suffix F11
  switch windowed$suffix F11
  xdotool windowminimize --sync "$window"
  sleep 1
  switch restored$suffix none "xdotool windowactivate $window"
  kill $game
  wait $game 2>/dev/null
  grep -q "no vsync" "$work/game.out" && fail "vsync = $vsync: the window drew without vsync"
  echo "window switches, vsync = $vsync: no wrong picture"
done
