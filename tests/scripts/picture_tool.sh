#!/bin/bash
# frostopia2-pic: every picture of the game goes to PNG and back byte for
# byte; bad input gets a message, a non-zero exit and no output file.
set -u
BUILD_DIR=$1
PIC="$BUILD_DIR/frostopia2-pic"
GAME="$BUILD_DIR/game"
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

# Each picture with the palette it is shown with.
pairs="zrvtxt.pic:zrvtxt.pal zrvjez.pic:zrvjez.pal MENU.PIC:menu.pal START.PIC:start.pal
coolnuvo.pic:coolnuvo.pal MIRDU.PIC:blocks.pal BLOCKS.PiC:blocks.pal mdtxt.pic:blocks.pal"
for pair in $pairs; do
  picture=${pair%%:*}
  palette=${pair##*:}
  "$PIC" to-png "$GAME/$picture" "$GAME/$palette" "$WORK/$picture.png" || fail "to-png $picture"
  "$PIC" from-png "$WORK/$picture.png" "$WORK/$picture" "$WORK/$palette" || fail "from-png $picture"
  cmp -s "$GAME/$picture" "$WORK/$picture" || fail "$picture changed on the way back"
  cmp -s "$GAME/$palette" "$WORK/$palette" || fail "$palette changed on the way back"
done

# A short picture keeps its length; its PNG is a whole screen.
head -c 32007 "$GAME/MENU.PIC" > "$WORK/half.pic"
printf '\xfd\x00\xa0\x00\x00\x00\x7d' | dd of="$WORK/half.pic" bs=1 count=7 conv=notrunc 2>/dev/null
"$PIC" to-png "$WORK/half.pic" "$GAME/menu.pal" "$WORK/half.png" || fail "to-png of a short picture"
"$PIC" from-png "$WORK/half.png" "$WORK/half2.pic" "$WORK/half2.pal" || fail "from-png of a short picture"
cmp -s "$WORK/half.pic" "$WORK/half2.pic" || fail "the short picture changed on the way back"

# A picture from a paint program: 4 bits a pixel, 16 colours, no header note.
python3 - "$WORK/paint.png" <<'PY'
import struct, sys, zlib
def chunk(kind, data):
    return struct.pack('>I', len(data)) + kind + data + struct.pack('>I', zlib.crc32(kind + data) & 0xffffffff)
rows = b''.join(b'\x00' + bytes(((x // 20) % 16) << 4 | ((x // 20 + 1) % 16) for x in range(0, 320, 2)) for y in range(200))
palette = b''.join(bytes((i * 17, 255 - i * 17, 128)) for i in range(16))
open(sys.argv[1], 'wb').write(b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', struct.pack('>IIBBBBB', 320, 200, 4, 3, 0, 0, 0))
                              + chunk(b'PLTE', palette) + chunk(b'IDAT', zlib.compress(rows)) + chunk(b'IEND', b''))
PY
if "$PIC" from-png "$WORK/paint.png" "$WORK/paint.pic" "$WORK/paint.pal"; then
  [ "$(head -c 7 "$WORK/paint.pic" | od -An -tx1 | tr -d ' \n')" = "fd00a0000000fa" ] || fail "paint picture: header"
  [ "$(od -An -tu1 -j 7 -N 3 "$WORK/paint.pic" | tr -s ' ')" = " 0 1 0" ] || fail "paint picture: pixels"
  [ "$(sed -n '4,6p' "$WORK/paint.pal" | tr -d '\r' | tr '\n' ' ')" = "4 59 32 " ] || fail "paint picture: palette"
  [ "$(sed -n '49,768p' "$WORK/paint.pal" | tr -d '\r' | sort -u)" = "0" ] || fail "paint picture: unused entries black"
else
  fail "from-png of a 4-bit paint-program PNG"
fi

expect_refused() {  # what, output file, command...
  local what=$1 out=$2
  shift 2
  local message
  message=$("$@" 2>&1 >/dev/null)
  local status=$?
  [ "$status" -ne 0 ] || fail "$what: exit status 0"
  [ -n "$message" ] || fail "$what: no message"
  [ ! -e "$out" ] || fail "$what: wrote $out"
  ls "$WORK" | grep -q '\.tmp' && fail "$what: left a temporary file"
}

head -c 5 "$GAME/MENU.PIC" > "$WORK/stub.pic"
head -c 40000 "$GAME/MENU.PIC" > "$WORK/cut.pic"
head -c 100 "$GAME/menu.pal" > "$WORK/short.pal"
{ echo "64"; tail -n +2 "$GAME/menu.pal"; } > "$WORK/big.pal"
sed '5s/.*/snow\r/' "$GAME/menu.pal" > "$WORK/word.pal"
printf 'not a png' > "$WORK/text.png"
"$PIC" to-png "$GAME/MENU.PIC" "$GAME/menu.pal" "$WORK/menu.png"
head -c $(( $(stat -c %s "$WORK/menu.png") / 2 )) "$WORK/menu.png" > "$WORK/cut.png"

expect_refused "missing picture" "$WORK/o1.png" "$PIC" to-png "$WORK/none.pic" "$GAME/menu.pal" "$WORK/o1.png"
expect_refused "header cut short" "$WORK/o2.png" "$PIC" to-png "$WORK/stub.pic" "$GAME/menu.pal" "$WORK/o2.png"
expect_refused "data cut short" "$WORK/o3.png" "$PIC" to-png "$WORK/cut.pic" "$GAME/menu.pal" "$WORK/o3.png"
expect_refused "short palette" "$WORK/o4.png" "$PIC" to-png "$GAME/MENU.PIC" "$WORK/short.pal" "$WORK/o4.png"
expect_refused "level 64" "$WORK/o5.png" "$PIC" to-png "$GAME/MENU.PIC" "$WORK/big.pal" "$WORK/o5.png"
expect_refused "word in palette" "$WORK/o6.png" "$PIC" to-png "$GAME/MENU.PIC" "$WORK/word.pal" "$WORK/o6.png"
expect_refused "not a PNG" "$WORK/o7.pic" "$PIC" from-png "$WORK/text.png" "$WORK/o7.pic" "$WORK/o7.pal"
expect_refused "PNG cut short" "$WORK/o8.pic" "$PIC" from-png "$WORK/cut.png" "$WORK/o8.pic" "$WORK/o8.pal"
expect_refused "output in a missing folder" "$WORK/no/o9.png" \
  "$PIC" to-png "$GAME/MENU.PIC" "$GAME/menu.pal" "$WORK/no/o9.png"
"$PIC" >/dev/null 2>&1
[ $? -eq 64 ] || fail "no arguments: expected status 64"

# Hostile input: status 1 and one line naming the file, never an abort.
expect_said() {  # what, words the message holds, command...
  local what=$1 words=$2
  shift 2
  local message status
  message=$(timeout 20 "$@" 2>&1 >/dev/null)
  status=$?
  [ "$status" -eq 1 ] || fail "$what: exit status $status"
  grep -q -- "$words" <<<"$message" || fail "$what: said '$message'"
}
mkdir "$WORK/folder.pic"
mkfifo "$WORK/fifo.pal"
python3 - "$WORK/menu.png" "$WORK/note.png" "$WORK/huge-text.png" <<'PY'
import struct, sys, zlib
data = open(sys.argv[1], 'rb').read()
def chunk(kind, body, length=None):
    return (struct.pack('>I', len(body) if length is None else length) + kind + body
            + struct.pack('>I', zlib.crc32(kind + body) & 0xffffffff))
end = data.index(b'IEND') - 4
# The header note with letters where its hex digits belong.
open(sys.argv[2], 'wb').write(data[:33] + chunk(b'tEXt', b'frostopia2-header\0zzzzzzzzzzzzzz') + data[33:])
# A text chunk that claims 2 GB, right after the header.
open(sys.argv[3], 'wb').write(data[:33] + chunk(b'tEXt', b'big\0' + b'x' * 64, 0x7ffffff0) + data[33:end])
PY
expect_said "picture that is a directory" "folder.pic is a directory" \
  "$PIC" to-png "$WORK/folder.pic" "$GAME/menu.pal" "$WORK/h1.png"
expect_said "picture from /dev/zero" "/dev/zero is a device" "$PIC" to-png /dev/zero "$GAME/menu.pal" "$WORK/h2.png"
expect_said "palette that is a FIFO" "fifo.pal is a FIFO" \
  "$PIC" to-png "$GAME/MENU.PIC" "$WORK/fifo.pal" "$WORK/h3.png"
expect_said "damaged header note" "note.png: damaged frostopia2-header note" \
  "$PIC" from-png "$WORK/note.png" "$WORK/h4.pic" "$WORK/h4.pal"
expect_said "text chunk of 2 GB" "huge-text.png" "$PIC" from-png "$WORK/huge-text.png" "$WORK/h5.pic" "$WORK/h5.pal"
# A chunk's claim costs no memory: 600 MB claimed, little taken (found by fuzzing).
python3 - "$WORK/menu.png" "$WORK/claim.png" <<'PY'
import struct, sys
data = open(sys.argv[1], 'rb').read()
open(sys.argv[2], 'wb').write(data[:33] + struct.pack('>I', 600 << 20) + b'tEXtbig\0' + b'x' * 1000)
PY
if [ -x /usr/bin/time ]; then
  peak=$(/usr/bin/time -f %M "$PIC" from-png "$WORK/claim.png" "$WORK/h6.pic" "$WORK/h6.pal" 2>&1 >/dev/null | tail -1)
  [ "$peak" -lt 100000 ] || fail "a chunk claiming 600 MB took $peak KB"
fi

# from-png writes both files or neither: a palette that cannot be written
# leaves the picture as it was.
cp "$GAME/MENU.PIC" "$WORK/both.pic"
mkdir "$WORK/both.pal"
"$PIC" from-png "$WORK/zrvtxt.pic.png" "$WORK/both.pic" "$WORK/both.pal" 2>/dev/null && fail "palette over a directory accepted"
cmp -s "$WORK/both.pic" "$GAME/MENU.PIC" || fail "from-png replaced the picture but wrote no palette"

# An existing output stays as it was when the conversion fails.
cp "$GAME/menu.pal" "$WORK/keep.pal"
cp "$GAME/MENU.PIC" "$WORK/keep.pic"
"$PIC" from-png "$WORK/cut.png" "$WORK/keep.pic" "$WORK/keep.pal" 2>/dev/null && fail "cut PNG accepted"
cmp -s "$WORK/keep.pic" "$GAME/MENU.PIC" || fail "a failed conversion changed the existing picture"
cmp -s "$WORK/keep.pal" "$GAME/menu.pal" || fail "a failed conversion changed the existing palette"

[ "$failures" -eq 0 ] && echo "picture tool: all checks passed"
exit $((failures > 0))
