#!/bin/bash
# The window on a virtual X server: a dump of the window must show the game's
# own screenshot, scaled to fill a 4:3 window of 960 x 720 (--scale 3); drawn
# into the window's own pixels, through the renderer on the display's refresh
# (vsync = yes), and drawn without vsync where no renderer can wait for it.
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
game_copy "$build" "$work"

# Two shots a second and a half apart: when they are the same, the screen
# stood still while the window was dumped between them.
cat >"$work/window.play" <<'PLAY'
1 tap Esc
8 shot first.png
9.5 shot second.png
11 quit
PLAY

fail() {
  echo "FAIL ($case): $1"
  cat "$work/game.out"
  exit 1
}

# case, vsync setting, the render driver asked for ("" for SDL's choice),
# whether the window says it draws without vsync, the picture's name.
while read -r case vsync driver fallback name; do
  [ "$driver" = - ] && driver=""
  rm -f "$work"/first.png "$work"/second.png "$work"/window.xwd
  mkdir -p "$XDG_CONFIG_HOME/frostopia2"
  echo "vsync = $vsync" >"$XDG_CONFIG_HOME/frostopia2/settings.ini"
  (cd "$work" && SDL_RENDER_DRIVER=$driver "$build/frostopia2" --dir game --play window.play >game.out 2>&1
   echo $? >status) &
  runner=$!
  for _ in $(seq 200); do
    [ -e "$work/first.png" ] && break
    sleep 0.05
  done
  sleep 0.5
  id=$(xwininfo -name "Frostopia 2" 2>/dev/null | awk '/Window id:/ {print $4}')
  [ -n "$id" ] && xwd -id "$id" -silent >"$work/window.xwd"
  wait "$runner"

  [ "$(cat "$work/status")" = 0 ] || fail "the game ended with status $(cat "$work/status")"
  [ -n "$id" ] || fail "no window titled \"Frostopia 2\""
  [ -s "$work/window.xwd" ] || fail "no window dump"
  if [ "$fallback" = yes ]; then
    grep -q "no vsync" "$work/game.out" || fail "no word that the window draws without vsync"
  else
    grep -q "no vsync" "$work/game.out" && fail "the window drew without vsync"
  fi
  cmp -s "$work/first.png" "$work/second.png" || fail "the screen changed while the window was dumped"
  python3 "$source/tests/scripts/window_picture.py" "$work/window.xwd" "$work/first.png" "$build/$name.png" ||
    fail "the window does not show the screen"
  echo "$case: window picture $build/$name.png"
done <<'CASES'
surface no - no xvfb_window
vsync yes - no xvfb_window_vsync
vsync-unavailable yes software yes xvfb_window_no_vsync
CASES
cp "$work/first.png" "$build/xvfb_window_shot.png"
echo "the game's own: $build/xvfb_window_shot.png"
