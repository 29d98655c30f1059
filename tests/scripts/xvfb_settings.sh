#!/bin/bash
# The player's settings and the pause key in a real window: settings.ini's
# scale = 2 gives a 640 x 480 window, a line that is no setting is named on
# standard error and the game starts all the same, bind.w = Up makes W jump in
# play, Pause stops the clock (the window dimmed under PAUSED) and Pause goes
# on, and the game recorded across it all replays exactly headless, with the
# window's own pixels and with vsync through the renderer. Then
# volume = 0: the speaker's output is silent while the intro tune plays.
# Usage: xvfb_settings.sh BUILD_DIR SOURCE_DIR
set -u
build=$(cd "$1" && pwd)
source=$(cd "$2" && pwd)
. "$source/tests/scripts/xvfb_server.bash"

check_window_build "$build"
need_tool xdotool xdotool || skip "no xdotool"
need_tool xwininfo x11-utils || skip "no xwininfo"
need_tool xwd x11-apps || skip "no xwd"
work=$(mktemp -d)
start_xvfb
live=$work
mkdir "$work/quiet"
game_copy "$build" "$work/quiet"

fail() {
  echo "FAIL: $1"
  cat "$live/game.out" 2>/dev/null
  exit 1
}

# In the window's own pixels, then with vsync through the renderer.
for vsync in no yes; do
  live=$work/live-$vsync replay=$work/replay-$vsync
  mkdir "$live" "$replay"
  for dir in "$live" "$replay"; do game_copy "$build" "$dir"; done
  mkdir -p "$live/config/frostopia2"
  printf '# settings of the test\nscale = 2\nthis is not a setting\nbind.w = Up\nvsync = %s\n' $vsync \
    >"$live/config/frostopia2/settings.ini"
  export XDG_CONFIG_HOME=$live/config
  started=$(seconds)
  start_recorded_game "$live" "$build" || fail "no window titled \"Frostopia 2\""
  size=$(xwininfo -id "$WINDOW" | awk '/Width:/ {w=$2} /Height:/ {h=$2} END {print w "x" h}')
  press() { xdotool key --window "$WINDOW" "$@"; }
  sleep 1; press Escape       # skip the intro
  sleep 4; press Return       # new game
  sleep 3; press Return       # the first episode
  sleep 3
  xdotool keydown --window "$WINDOW" w; sleep 0.3; xdotool keyup --window "$WINDOW" w
  sleep 1
  xwd -id "$WINDOW" -silent >"$work/before.xwd"
  press Pause; sleep 0.5
  xwd -id "$WINDOW" -silent >"$work/paused.xwd"
  sleep 3
  press Pause; sleep 1
  kill -TERM "$GAME"
  wait "$GAME"
  status=$?
  wall=$(echo "$(seconds) - $started" | bc)
  [ "$status" = 0 ] || fail "the windowed run ended with status $status"

  [ "$size" = 640x480 ] || fail "scale = 2 gave a window of $size"
  grep -q 'settings.ini:3: not a setting' "$live/game.out" ||
    fail "the line that is no setting was not named with its number"
  grep -q "no vsync" "$live/game.out" && fail "vsync = $vsync: the window drew without vsync"
  grep -q 'press w as Up' "$live/keys.play" || fail "the recording has no bound W"
  lowest=$(grep -o '"speedY":[-0-9.e]*' "$live/trace.jsonl" | cut -d: -f2 | sort -g | head -1)
  [ "$(echo "$lowest < -1" | bc)" = 1 ] || fail "W did not jump (the fastest rise: $lowest)"
  end=$(trace_end "$live/trace.jsonl")
  [ -n "$end" ] || fail "the trace does not end with exit"
  # Paused for three and a half seconds: the game's clock must show at least three fewer.
  [ "$(echo "$end < $wall - 3" | bc)" = 1 ] ||
    fail "the clock ran on during the pause: $end s of game in $wall s"
  shot=$build/xvfb_paused.png
  [ $vsync = yes ] && shot=$build/xvfb_paused_vsync.png
  python3 "$source/tests/scripts/paused_window.py" "$work/before.xwd" "$work/paused.xwd" "$shot" ||
    fail "the paused window"
  replays_identically "$live" "$replay" "$end" "$build" ||
    fail "the replay differs from the windowed run"
  echo "vsync = $vsync: settings and pause: $end s of game in $wall s, replayed to the same" \
    "$(wc -l <"$live/trace.cut") trace events; the paused window: $shot"
done

# volume = 0: the intro tune is queued, and the speaker writes only silence
# (where volume = 100 writes the tune).
loudest() {  # volume; prints the loudest sample the speaker wrote during the intro
  local dir=$work/quiet/$1
  mkdir -p "$dir/config/frostopia2"
  cp -r "$work/quiet/game" "$dir/game"
  echo "volume = $1" >"$dir/config/frostopia2/settings.ini"
  echo "9.5 quit" >"$dir/intro.play"
  (cd "$dir" && XDG_CONFIG_HOME=$dir/config SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=speaker.raw \
    "$build/frostopia2" --dir game --play intro.play --trace trace.jsonl >game.out 2>&1) || {
    echo "the run at volume $1 ended with status $?"
    return 1
  }
  grep -q '"ev":"sound","t":[0-9.]*,"hz":262' "$dir/trace.jsonl" || return 2  # no tune
  [ -s "$dir/speaker.raw" ] || return 2  # no audio from the disk driver
  python3 -c '
import struct, sys
data = open(sys.argv[1], "rb").read()
print(max((abs(v) for v in struct.unpack("<%df" % (len(data) // 4), data)), default=0))' "$dir/speaker.raw"
}
for volume in 100 0; do
  heard=$(loudest $volume)
  case $? in
    0) ;;
    2) skip "no intro tune through the disk audio driver" ;;
    *) fail "$heard" ;;
  esac
  [ $volume = 100 ] && full=$heard || quiet=$heard
done
[ "$(echo "$full > 0.01" | bc)" = 1 ] || fail "volume = 100: the tune was not heard (loudest $full)"
[ "$quiet" = 0 ] || [ "$quiet" = 0.0 ] || fail "volume = 0 is not silent (loudest $quiet)"
echo "the intro tune: loudest sample $full at volume 100, $quiet at volume 0"
