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

# Starts Xvfb on a display it finds free (with the server options given,
# if any), exports DISPLAY and stops the server on exit. Skips the test when
# there is no Xvfb.
start_xvfb() {
  command -v Xvfb >/dev/null || skip "Xvfb is not installed"
  local numberFile
  numberFile=$(mktemp)
  Xvfb -displayfd 3 -screen 0 1920x1200x24 -nolisten tcp "$@" 3>"$numberFile" >/dev/null 2>&1 &
  XVFB_PID=$!
  trap end_test EXIT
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

# The processes started under PID, deepest first.
descendants() {
  local child
  for child in $(pgrep -P "$1"); do
    descendants "$child"
    echo "$child"
  done
}

# Ends every process the test started (games, Xvfb), deepest first, and
# removes its work directory: a test that fails part-way leaves nothing running.
end_test() {
  local pids
  pids=$(descendants $$)
  if [ -n "$pids" ]; then
    kill -TERM $pids 2>/dev/null
    for _ in $(seq 40); do
      kill -0 $pids 2>/dev/null || break
      sleep 0.05
    done
    kill -KILL $pids 2>/dev/null
  fi
  [ -z "${work:-}" ] || rm -rf "$work"
}

# Checks that the build has a window program and a game directory.
check_window_build() {
  local build=$1
  [ -x "$build/frostopia2" ] || skip "$build/frostopia2 was not built"
  [ -d "$build/game" ] || skip "no game directory in $build"
  ldd "$build/frostopia2" | grep libSDL2 > /dev/null || skip "this build has no window"
}

# A copy of the game directory with the speaker chosen, in `dir`/game, and
# an empty settings place of its own (`dir`/config), so that the player's own
# settings.ini changes nothing.
game_copy() {
  local build=$1 dir=$2
  cp -r "$build/game" "$dir/game"
  mkdir -p "$dir/config"
  export XDG_CONFIG_HOME=$dir/config
  printf '\003\0\0\0\0\0\0\0\0\0' >"$dir/game/SOUND.CFG"
}

# Replays LIVE/keys.play headless in REPLAY (a game copy) up to END seconds
# and compares the two runs' traces before END. Prints what differs.
replays_identically() {
  local live=$1 replay=$2 end=$3 build=$4
  { cat "$live/keys.play"; echo "$end quit"; } >"$replay/keys.play"
  (cd "$replay" && "$build/frostopia2" --headless --dir game --play keys.play --trace trace.jsonl) || {
    echo "the replay ended with status $?"
    return 1
  }
  before_end() { awk -v end="$end" -F'"t":' '{ split($2, t, ","); if (t[1] + 0 < end + 0) print }' "$1"; }
  before_end "$live/trace.jsonl" >"$live/trace.cut"
  before_end "$replay/trace.jsonl" >"$replay/trace.cut"
  diff "$live/trace.cut" "$replay/trace.cut" | head -20
  cmp -s "$live/trace.cut" "$replay/trace.cut"
}

# The virtual time at which a run's trace ends.
trace_end() {
  tail -1 "$1" | sed -n 's/.*"ev":"exit","t":\([0-9.]*\).*/\1/p'
}

# Starts the game in DIR (a game copy) recording its keys and trace, and
# waits for its window: sets GAME (the process) and WINDOW (the X window).
start_recorded_game() {
  local dir=$1 build=$2
  (cd "$dir" && exec "$build/frostopia2" --dir game --record keys.play --trace trace.jsonl >game.out 2>&1) &
  GAME=$!
  WINDOW=$(await_window "Frostopia 2")
}

# Prints the X window titled TITLE once it is there (up to 15 s: on a loaded
# machine OpenGL drawn in software, as with vsync, is slow to start); fails
# when none comes. Of several so titled, the first, or the last with "last"
# (under a window manager, the game's own window inside its frame).
await_window() {
  local title=$1 pick=head window
  [ "${2:-}" = last ] && pick=tail
  for _ in $(seq 300); do
    window=$(xdotool search --name "$title" 2>/dev/null | $pick -1)
    [ -n "$window" ] && { echo "$window"; return 0; }
    sleep 0.05
  done
  return 1
}

# The wall clock in seconds, for tests that compare it with the game's clock.
seconds() { date +%s.%N; }
