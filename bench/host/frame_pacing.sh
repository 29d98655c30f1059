#!/usr/bin/env bash
# How evenly the window shows its pictures, with vsync = no and yes: the game
# plays the first level (Right held, so the picture changes at every frame)
# in a 960 x 720 window on Xvfb, and the X server's damage events are timed
# for SECONDS (default 5). Xvfb has no display of its own; its OpenGL, drawn in
# software, completes a swap at a 60 Hz refresh.
#
#   frame_pacing.sh BUILD_DIR [SECONDS]
#
# Prints per mode: pictures a second, and the intervals between them (median,
# standard deviation, 5th and 95th percentile).
set -euo pipefail
build=$(cd "$1" && pwd)
secs=${2:-5}
source=$(cd "$(dirname "$0")/../.." && pwd)
. "$source/tests/scripts/xvfb_server.bash"
work=$(mktemp -d)
game=""
cleanup() {
  [[ -n $game ]] && kill "$game" 2>/dev/null
  kill "$XVFB_PID" 2>/dev/null
  rm -rf "$work"
}
start_xvfb
trap cleanup EXIT
cc -O2 -o "$work/present_times" "$source/bench/host/present_times.c" -lX11 -lXdamage
game_copy "$build" "$work"
mkdir -p "$XDG_CONFIG_HOME/frostopia2"
printf '0.3 tap Esc\n4.0 tap Enter\n7.0 tap Enter\n9.0 press Right\n%s quit\n' $((secs + 13)) >"$work/play.txt"
for vsync in no yes; do
  echo "vsync = $vsync" >"$XDG_CONFIG_HOME/frostopia2/settings.ini"
  (cd "$work" && exec "$build/frostopia2" --dir game --play play.txt >game.out 2>&1) &
  game=$!
  window=""
  for _ in $(seq 100); do
    window=$(xdotool search --name "Frostopia 2" 2>/dev/null | tail -1) && [[ -n $window ]] && break
    sleep 0.1
  done
  [[ -n $window ]] || { echo "no game window"; exit 1; }
  sleep 11
  "$work/present_times" "$window" $((secs * 1000)) >"$work/times-$vsync.txt"
  wait "$game" || true
  game=""
  python3 - "$vsync" "$secs" "$work/times-$vsync.txt" <<'PY'
import statistics, sys
vsync, secs, path = sys.argv[1], float(sys.argv[2]), sys.argv[3]
t = [float(l) for l in open(path)]
d = sorted(b - a for a, b in zip(t, t[1:]))
if len(d) < 2:
    sys.exit(f"vsync = {vsync}: too few pictures ({len(t)})")
pc = lambda p: d[min(len(d) - 1, int(p * len(d)))]
print(f"vsync = {vsync}: {len(t) / secs:.1f} pictures a second; intervals median {statistics.median(d):.2f} ms, "
      f"SD {statistics.pstdev(d):.2f} ms, 5% {pc(0.05):.2f} ms, 95% {pc(0.95):.2f} ms")
PY
done
