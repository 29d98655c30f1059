#!/usr/bin/env bash
# Key to picture in the window: the time from a key press (sent through the
# X server) to the first changed pixels, watched through the server's damage
# events, 30 trials each, beside a peer SDL2 port (Chocolate Doom 3 on
# Freedoom, paused, its menu opened by Escape) on the same X server.
#
#   key_latency.sh BUILD_DIR [TRIALS] [VSYNC]
#
# Ours: the jump (Up) of Mirdu standing still against a wall (the level in
# still_level/: nothing else moves), pressed once the window has been still
# for a second (the host sleeps several refreshes at a time by then: "quiet")
# and a quarter of a second after the screen came to rest (not yet quiet).
# VSYNC (yes, or no by default) is the window's setting.
# The last line reads
#   key to picture: median X ms, worst Y ms (peer median P ms)
# Installs what it needs (Xvfb, xdotool, the X damage and test headers, the
# peer) with apt-get when missing.
set -euo pipefail
build=$(cd "$1" && pwd)
trials=${2:-30}
vsync=${3:-no}
source=$(cd "$(dirname "$0")/../.." && pwd)
. "$source/tests/scripts/xvfb_server.bash"
need=()
command -v Xvfb >/dev/null || need+=(xvfb)
command -v xdotool >/dev/null || need+=(xdotool)
[[ -f /usr/include/X11/extensions/Xdamage.h ]] || need+=(libxdamage-dev)
[[ -f /usr/include/X11/extensions/XTest.h ]] || need+=(libxtst-dev)
[[ -x /usr/games/chocolate-doom ]] || need+=(chocolate-doom)
[[ -f /usr/share/games/doom/freedoom2.wad ]] || need+=(freedoom)
if ((${#need[@]})); then
  apt-get update -qq >/dev/null 2>&1 || true
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${need[@]}" >/dev/null 2>&1
fi
work=$(mktemp -d)
game="" peer=""
cleanup() {
  [[ -n $game ]] && kill "$game" 2>/dev/null
  [[ -n $peer ]] && kill "$peer" 2>/dev/null
  kill "$XVFB_PID" 2>/dev/null
  rm -rf "$work"
}
start_xvfb
trap cleanup EXIT
cc -O2 -o "$work/damage_latency" "$source/bench/host/damage_latency.c" -lX11 -lXdamage -lXtst

# A window id, found by the window's name or its process.
find_window() {
  local id=""
  for _ in $(seq 100); do
    id=$(xdotool search "$@" 2>/dev/null | tail -1) && [[ -n $id ]] && break
    sleep 0.1
  done
  echo "$id"
}
# "median worst" of the latencies in a file ("-" lines are misses).
summary() {
  grep -v -- - "$1" | sort -n | awk '{ v[NR] = $1 } END {
    if (NR == 0) { print "- -"; exit }
    m = NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2
    printf "%.1f %.1f\n", m, v[NR] }'
}

# Ours, on the test level.
game_copy "$build" "$work"
cp "$source/bench/host/still_level/"* "$work/game/"
mkdir -p "$XDG_CONFIG_HOME/frostopia2"
echo "vsync = $vsync" >"$XDG_CONFIG_HOME/frostopia2/settings.ini"
(cd "$work" && exec "$build/frostopia2" --dir game >game.out 2>&1) &
game=$!
window=$(find_window --name "Frostopia 2")
[[ -n $window ]] || { echo "no game window"; exit 1; }
xdotool windowfocus --sync "$window"
press() { xdotool key --window "$window" "$1"; }
sleep 1; press Escape  # the intro
sleep 4; press Return  # new game
sleep 3; press Return  # the first episode
sleep 2; press Up      # the level's greeting ends, Mirdu slides to the wall
sleep 2
"$work/damage_latency" "$window" Up "$trials" 1000 >"$work/quiet.txt"
"$work/damage_latency" "$window" Up "$trials" 250 >"$work/awake.txt"
kill "$game"; wait "$game" 2>/dev/null || true; game=""

# The peer: a level, paused; Escape opens its menu and closes it again.
HOME=$work/home; mkdir -p "$HOME"; export HOME
/usr/games/chocolate-doom -iwad /usr/share/games/doom/freedoom2.wad -nosound -nomusic -window \
  -geometry 960x720 -warp 1 -skill 3 >/dev/null 2>&1 &
peer=$!
pwindow=$(find_window --pid "$peer")
[[ -n $pwindow ]] || { echo "no peer window"; exit 1; }
sleep 3
xdotool windowfocus --sync "$pwindow"
xdotool key --window "$pwindow" Pause
sleep 1
"$work/damage_latency" "$pwindow" Escape "$trials" 400 Escape >"$work/peer.txt"

read -r qm qw <<<"$(summary "$work/quiet.txt")"
read -r am aw <<<"$(summary "$work/awake.txt")"
read -r pm pw <<<"$(summary "$work/peer.txt")"
echo "ours, quiet sleep: median $qm ms, worst $qw ms ($(grep -vc -- - "$work/quiet.txt") of $trials trials)"
echo "ours, awake: median $am ms, worst $aw ms ($(grep -vc -- - "$work/awake.txt") of $trials trials)"
echo "peer (menu): median $pm ms, worst $pw ms ($(grep -vc -- - "$work/peer.txt") of $trials trials)"
worst=$(printf '%s\n%s\n' "$qw" "$aw" | sort -n | tail -1)
median=$(cat "$work/quiet.txt" "$work/awake.txt" >"$work/all.txt"; summary "$work/all.txt" | cut -d' ' -f1)
echo "key to picture: median $median ms, worst $worst ms (peer median $pm ms)"
