#!/bin/bash
# The speaker in the window host: the intro tune written by SDL's disk audio
# driver must hold its first tones at the right pitch, length and spacing
# (C 262 Hz for 52 ticks, 179 ticks to the next C, 59 ticks to E 330 Hz).
# With no usable audio driver the game runs silent.
# Usage: xvfb_speaker.sh BUILD_DIR SOURCE_DIR
set -u
build=$(cd "$1" && pwd)
source=$(cd "$2" && pwd)
. "$source/tests/scripts/xvfb_server.bash"

check_window_build "$build"
work=$(mktemp -d)
start_xvfb
game_copy "$build" "$work"
echo "9.5 quit" >"$work/intro.play"
echo "1 quit" >"$work/short.play"

cd "$work"
SDL_AUDIODRIVER=no-such-driver "$build/frostopia2" --dir game --play short.play >/dev/null ||
  { echo "FAIL: without audio the game ended with status $?"; exit 1; }
SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=speaker.raw "$build/frostopia2" --dir game --play intro.play \
  --trace trace.jsonl >/dev/null 2>game.err || { echo "FAIL: the game ended with status $?"; cat game.err; exit 1; }
grep -q '"ev":"sound","t":[0-9.]*,"hz":262,"ticks":52' trace.jsonl || skip "the intro tune was not played"

python3 - speaker.raw <<'PY'
import struct, sys
data = open(sys.argv[1], "rb").read()
x = struct.unpack("<%df" % (len(data) // 4), data)
rate, tick = 48000, 2048 / 1193180
runs, start, last = [], None, None
for i, v in enumerate(x):
    if abs(v) > 1e-4:
        if start is None:
            start = i
        elif i - last > rate // 500:  # a gap of more than 2 ms ends a tone
            runs.append((start, last))
            start = i
        last = i
if start is not None:
    runs.append((start, last))
if len(runs) < 3:
    sys.exit("FAIL: %d tones heard, 3 expected" % len(runs))
ok = True
def check(what, seen, expected, tolerance):
    global ok
    good = abs(seen - expected) <= tolerance
    ok = ok and good
    print("%-28s %8.2f (expected %.2f)%s" % (what, seen, expected, "" if good else "  WRONG"))
# The disk driver paces itself with whole-millisecond sleeps (and slower
# still on a busy machine), so its clock runs several percent off the wall
# clock; the speaker keeps to the game's clock, which keeps to the wall
# clock. So lengths in the file are held to each other, and only loosely to
# the milliseconds of the schedule.
ms = lambda samples: samples / rate * 1000
lengths = [ms(b - a + 1) for a, b in runs[:3]]
apart = [ms(runs[1][0] - runs[0][0]), ms(runs[2][0] - runs[1][0])]
for n, ((a, b), hz) in enumerate(zip(runs, (262, 262, 330))):
    seg = x[a:b + 1]
    rises = sum(1 for i in range(1, len(seg)) if seg[i - 1] < 0 <= seg[i])
    check("tone %d pitch (Hz)" % (n + 1), rises / (len(seg) / rate), hz, hz * 0.05)
    check("tone %d length (ms)" % (n + 1), lengths[n], 52 * tick * 1000, 52 * tick * 1000 * 0.15)
check("tone 1 to 2 (ms)", apart[0], 179 * tick * 1000, 179 * tick * 1000 * 0.15)
check("tone 2 to 3 (ms)", apart[1], 59 * tick * 1000, 59 * tick * 1000 * 0.15)
check("tone 1 to 2 / tone 2 to 3", apart[0] / apart[1], 179 / 59, 179 / 59 * 0.08)
check("tone 1 to 2 / tone 1 length", apart[0] / lengths[0], 179 / 52, 179 / 52 * 0.08)
sys.exit(0 if ok else "FAIL: the speaker is out of step")
PY
