#!/usr/bin/env bash
# Processor time of the game as a web page: every process of a headless
# Chromium showing the page (read from /proc), on the idle main menu and in
# play; and the page's sound delay, from real key events to the tones they
# make (sound_delay.py); beside the native window's figures in
# the same run (window_cpu.sh, and the audio benchmark when it is built).
#
#   page_cpu.sh BUILD_DIR [SECONDS]
#
# BUILD_DIR holds frostopia2 and game/; the page is built into BUILD_DIR/web
# when it is missing there. Prints one line per run and a last line
#   page: idle I%, playing P% (window: idle J%, playing Q%)
# With PAGE_ONLY=1 the native window is not run.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source=$(cd "$here/../.." && pwd)
build=$(cd "$1" && pwd); secs=${2:-20}
browser=$(command -v chromium || command -v chromium-browser)
web=$build/web
if [[ ! -f $web/frostopia2.wasm ]]; then
  WEB_BUILD_DIR=$web FROSTOPIA_GAME_DIR=$build/game "$source/scripts/web.sh" >/dev/null
fi
t=$(mktemp -d); server=""; chrome=""
trap '[[ -n $chrome ]] && kill $chrome 2>/dev/null; [[ -n $server ]] && kill $server 2>/dev/null; rm -rf "$t"' EXIT
# The same scripts as the window's: the menu at rest, and play (intro
# skipped, new game, first episode, Right held); both outlast the measurement.
printf '0.3 tap Esc\n%s quit\n' $((secs + 30)) >"$t/bench_idle.play"
printf '0.3 tap Esc\n4.0 tap Enter\n7.0 tap Enter\n9.0 press Right\n%s quit\n' $((secs + 30)) >"$t/bench_play.play"
cp "$t"/bench_*.play "$web/"
python3 -u "$source/scripts/web_server.py" "$web" 0 >"$t/server.log" 2>&1 & server=$!
port=""
for _ in $(seq 100); do
  port=$(sed -n 's/.*127\.0\.0\.1:\([0-9]*\).*/\1/p' "$t/server.log" | head -n 1)
  [[ -n $port ]] && break
  sleep 0.05
done
[[ -n $port ]] || { echo "no web server: $(cat "$t/server.log")" >&2; exit 1; }

# The processor time (seconds) of a process and all its descendants.
tree_cpu() {
  python3 - "$1" <<'PY'
import os, sys
root = int(sys.argv[1]); tick = os.sysconf("SC_CLK_TCK")
stats = {}
for pid in filter(str.isdigit, os.listdir("/proc")):
    try:
        text = open(f"/proc/{pid}/stat").read()
    except OSError:
        continue
    fields = text[text.rindex(")") + 2:].split()
    stats[int(pid)] = (int(fields[1]), int(fields[11]) + int(fields[12]))
children = {}
for pid, (ppid, _) in stats.items():
    children.setdefault(ppid, []).append(pid)
total, todo = 0, [root]
while todo:
    pid = todo.pop()
    if pid in stats:
        total += stats[pid][1]
    todo += children.get(pid, [])
print(total / tick)
PY
}
# The page with play script $1 from second $2 on for $secs seconds: "cpu_seconds elapsed".
page_run() {
  "$browser" --headless --no-sandbox --disable-gpu --disable-dev-shm-usage --no-first-run \
    --autoplay-policy=no-user-gesture-required --user-data-dir="$t/profile-$1" --window-size=960,720 \
    --remote-debugging-port=0 "http://127.0.0.1:$port/frostopia2.html?play=$1.play&sound=3" \
    >/dev/null 2>&1 & chrome=$!
  sleep "$2"
  local a b s e
  a=$(tree_cpu "$chrome"); s=$(date +%s.%N)
  sleep "$secs"
  b=$(tree_cpu "$chrome"); e=$(date +%s.%N)
  kill "$chrome"; wait "$chrome" 2>/dev/null || true; chrome=""
  python3 -c "print($b - $a, $e - $s)"
}
read -r ic ie <<<"$(page_run bench_idle 10)"; echo "page idle menu: $ic s in $ie s"
read -r pc pe <<<"$(page_run bench_play 10)"; echo "page playing: $pc s in $pe s"
rm -f "$web"/bench_*.play
python3 "$here/sound_delay.py" "$browser" "http://127.0.0.1:$port/frostopia2.html?sound=3" "$t" |
  sed 's/^/page sound delay, /'
if [[ ${PAGE_ONLY:-} != 1 && -x $build/bench/audio/frostopia2-bench-audio ]]; then
  SDL_AUDIODRIVER=dummy "$build/bench/audio/frostopia2-bench-audio" | tail -n 1 | sed 's/^/window /'
fi
if [[ ${PAGE_ONLY:-} == 1 ]]; then
  window="window: playing - idle -"
else
  window=$("$source/bench/host/window_cpu.sh" "$build" "$secs" | tail -n 1)
  echo "$window"
fi
python3 - "$ic" "$ie" "$pc" "$pe" "$window" <<'PY'
import re, sys
ic, ie, pc, pe = map(float, sys.argv[1:5])
w = sys.argv[5]
play = re.search(r"playing ([0-9.-]+)", w).group(1)
idle = re.search(r"idle ([0-9.-]+)", w).group(1)
print(f"page: idle {100 * ic / ie:.1f}%, playing {100 * pc / pe:.1f}% (window: idle {idle}%, playing {play}%)")
PY
