# Shared by the scripts that run the window on a virtual X server (sourced).

skip() {
  echo "skipped: $1"
  exit 0
}

# Installs the Debian package holding `tool` when the tool is missing.
need_tool() {
  local tool=$1 package=$2
  command -v "$tool" >/dev/null && return 0
  apt-get install -y "$package" >/dev/null 2>&1 && command -v "$tool" >/dev/null
}

# Starts Xvfb on a free display, exports DISPLAY and stops the server on exit.
# Skips the test when there is no Xvfb.
start_xvfb() {
  command -v Xvfb >/dev/null || skip "Xvfb is not installed"
  local n
  XVFB_DISPLAY=""
  for n in $(seq 91 190); do
    if [ ! -e /tmp/.X11-unix/X$n ] && [ ! -e /tmp/.X$n-lock ]; then
      XVFB_DISPLAY=:$n
      break
    fi
  done
  [ -n "$XVFB_DISPLAY" ] || skip "no free X display number"
  Xvfb "$XVFB_DISPLAY" -screen 0 1920x1200x24 -nolisten tcp >/dev/null 2>&1 &
  XVFB_PID=$!
  trap 'kill $XVFB_PID 2>/dev/null' EXIT
  for _ in $(seq 50); do
    [ -e "/tmp/.X11-unix/X${XVFB_DISPLAY#:}" ] && break
    sleep 0.1
  done
  [ -e "/tmp/.X11-unix/X${XVFB_DISPLAY#:}" ] || skip "Xvfb did not start"
  export DISPLAY=$XVFB_DISPLAY SDL_AUDIODRIVER=dummy
}

# Checks that the build has a window program and a game directory.
check_window_build() {
  local build=$1
  [ -x "$build/frostopia2" ] || skip "$build/frostopia2 was not built"
  [ -d "$build/game" ] || skip "no game directory in $build"
  ldd "$build/frostopia2" | grep -q libSDL2 || skip "this build has no window"
}

# A copy of the game directory with the speaker chosen, in `dir`/game.
game_copy() {
  local build=$1 dir=$2
  cp -r "$build/game" "$dir/game"
  printf '\003\0\0\0\0\0\0\0\0\0' >"$dir/game/SOUND.CFG"
}
