#!/bin/bash
# The level tool: every shipped level file passes the check, a broken file is
# reported with file, level, column and row, a map renders, with the grid and
# the hero's path for makers, and a file of a thousand levels draws one level.
set -u
build=$1
source=$2
tool=$build/frostopia2-level
status=0

for file in "$source"/data/levels/*.lev "$source"/data/levels/default.LEV; do
  if ! "$tool" check "$file"; then
    echo "FAIL: $file does not pass the check"
    status=1
  fi
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Ten lines, one with a comma at column 5 and one too short.
{
  for i in 1 2 3 4 5 6 7 8 9 10; do
    case $i in
      3) printf '1111,%0641d\r\n' 0 | tr 0 1 ;;
      7) printf '111\r\n' ;;
      *) printf '%0646d\r\n' 0 | tr 0 1 ;;
    esac
  done
} > "$work/bad.lev"
output=$("$tool" check "$work/bad.lev")
if [ $? -eq 0 ]; then
  echo "FAIL: a broken file passes the check"
  status=1
fi
for expected in "bad.lev: level 1, column 5, row 3: error: a comma" \
    "bad.lev: level 1, row 7: note: line has 3 characters" "level 1: error: the last level has no goal"; do
  if ! grep -q "$expected" <<<"$output"; then
    echo "FAIL: check output lacks '$expected':"
    echo "$output"
    status=1
  fi
done

if ! "$tool" render "$source/data/levels/default.LEV" "$work/map.png" --dir "$build/game" --columns 1-32; then
  echo "FAIL: render"
  status=1
elif [ "$(head -c 8 "$work/map.png" | od -An -tx1 | tr -d ' \n')" != "89504e470d0a1a0a" ]; then
  echo "FAIL: render wrote no PNG"
  status=1
fi
# Maps for makers: the grid, and the hero's path from a play script played on
# the game. In level 1 of First Frost the hero runs on the ground (its feet at
# y 160) over columns 5 to 60, and taps Up in columns 59 to 63.
game=$work/game
mkdir "$game"
cp -r "$build/game/." "$game/"
printf '\003\000\000\000\000\000\000\000\000\000' > "$game/SOUND.CFG"
if ! "$tool" render "$game/firstfr.lev" "$work/path.png" --dir "$game" --level 1 --columns 1-80 --grid \
    --path "$source/tests/level/plays/firstfr-episode.play"; then
  echo "FAIL: render --grid --path"
  status=1
elif ! python3 - "$work/path.png" <<'PY'
import struct, sys, zlib
data = open(sys.argv[1], 'rb').read()
pos, chunks = 8, {}
while pos < len(data):
    size, kind = struct.unpack('>I4s', data[pos:pos + 8])
    chunks.setdefault(kind, b'')
    chunks[kind] += data[pos + 8:pos + 8 + size]
    pos += size + 12
width, height = struct.unpack('>II', chunks[b'IHDR'][:8])
raw = zlib.decompress(chunks[b'IDAT'])
rows = [raw[y * (width + 1) + 1:(y + 1) * (width + 1)] for y in range(height)]
assert all(raw[y * (width + 1)] == 0 for y in range(height)), 'filtered rows'
palette = [tuple(chunks[b'PLTE'][i:i + 3]) for i in range(0, len(chunks[b'PLTE']), 3)]
def colour(x, y): return palette[rows[y][x]]
band, cell = 10, 20
assert (width, height) == (band + 80 * cell, 9 + 200), (width, height)
trail = (255, 70, 40)
feet = 9 + 160 - 1
ran = [c for c in range(5, 61) if any(colour(band + cell * (c - 1) + x, feet) == trail for x in range(cell))]
assert len(ran) >= 50, ran
edge = (255, 210, 0)
assert colour(band + cell * 14, 100) == edge and colour(band + cell * 28, 100) == edge, 'screen edges'
taps = [x for x in range(band + cell * 58, band + cell * 63) for y in range(feet - 10, feet) if colour(x, y) == (255, 255, 255)]
assert taps, 'no tap in columns 59 to 63'
PY
then
  echo "FAIL: the map's grid or path is not where the game took the hero"
  status=1
fi

# A file of a thousand levels: one level is drawn, all of them are refused.
for i in $(seq 250); do cat "$game/firstfr.lev"; done > "$work/big.lev"
"$tool" render "$work/big.lev" "$work/big.png" --dir "$game" --level 1000 --grid || { echo "FAIL: level 1000"; status=1; }
if output=$("$tool" render "$work/big.lev" "$work/all.png" --dir "$game" 2>&1) || ! grep -q -- "--level N" <<<"$output"; then
  echo "FAIL: a map of a thousand levels is not refused: $output"
  status=1
fi
# Neither costs more than a level's worth of memory (a whole map took 2.5 GB).
if [ -x /usr/bin/time ]; then
  for level in "--level 1000" ""; do
    peak=$(/usr/bin/time -f %M "$tool" render "$work/big.lev" "$work/big.png" --dir "$game" $level 2>&1 >/dev/null |
      tail -1)
    [ "$peak" -lt 300000 ] || { echo "FAIL: render $level of a thousand levels took $peak KB"; status=1; }
  done
fi

# Hostile input: status 1 and a line naming the file, never an abort.
mkdir "$work/folder.lev"
mkfifo "$work/fifo.lev"
hostile() {  # expected words, arguments...
  local words=$1
  shift
  local said
  said=$(timeout 20 "$tool" "$@" 2>&1 >/dev/null)
  local code=$?
  if [ $code -ne 1 ] || ! grep -q -- "$words" <<<"$said"; then
    echo "FAIL: $* ended $code saying '$said'"
    status=1
  fi
}
hostile "folder.lev is a directory" check "$work/folder.lev"
hostile "fifo.lev is a FIFO" check "$work/fifo.lev"
hostile "/dev/zero is a device" render /dev/zero "$work/zero.png" --dir "$build/game"
hostile "/dev/zero is a device" render "$game/firstfr.lev" "$work/zero.png" --dir "$game" --level 1 --path /dev/zero
exit $status
