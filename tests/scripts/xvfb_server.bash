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

# Starts Xvfb on a display it finds free, exports DISPLAY and stops the
# server on exit. Skips the test when there is no Xvfb.
start_xvfb() {
  command -v Xvfb >/dev/null || skip "Xvfb is not installed"
  local numberFile
  numberFile=$(mktemp)
  Xvfb -displayfd 3 -screen 0 1920x1200x24 -nolisten tcp 3>"$numberFile" >/dev/null 2>&1 &
  XVFB_PID=$!
  trap 'kill $XVFB_PID 2>/dev/null' EXIT
  for _ in $(seq 100); do
    [ -s "$numberFile" ] && break
    sleep 0.05
  done
  local number
  number=$(tr -dc 0-9 <"$numberFile")
  rm -f "$numberFile"
  [ -n "$number" ] || skip "Xvfb did not start"
  export DISPLAY=:$number SDL_AUDIODRIVER=dummy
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
