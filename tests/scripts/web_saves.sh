#!/usr/bin/env bash
# The page's saves in headless Chromium (tests/web/saves_check.py): two tabs
# keep both their slots, a stale tab stores nothing, full or missing storage
# is the game's full-disk answer and a message, a damaged stored value costs
# only its slots, and a file stored by earlier pages loads as the native game
# loads it.
# Usage: web_saves.sh BUILD_DIR SOURCE_DIR
set -u
build=$(cd "$1" && pwd)
source=$(cd "$2" && pwd)
. "$source/tests/scripts/web_server.bash"
start_page_test

# The native game: a save of level 1 (the old file's records), slot 3 of the
# old file loaded, and a save onto a full disk.
native="$work/native"
mkdir -p "$native/run"
cp -r "$build/game" "$native/run/game"
printf '\003\0\0\0\0\0\0\0\0\0' >"$native/run/game/SOUND.CFG"
run_native() { (cd "$native/run" && "$build/frostopia2" --headless --dir game --play "$source/tests/web/$1" --trace "$2"); }
run_native save.play "$native/save.jsonl" || fail "the native save failed"
cp "$native/run/game/MIRDU.SAV" "$native/old.sav"
python3 - "$native/run/game/MIRDU.SAV" <<'PY'
import sys
data = open(sys.argv[1], "rb").read()
record = lambda name: name.encode().ljust(10) + data[11:47]
out = bytearray(1 + 64 * 2 + 46)
for slot, name in ((1, "ONE"), (2, "TWO"), (3, "THREE")):
    out[1 + 64 * (slot - 1):47 + 64 * (slot - 1)] = record(name)
open(sys.argv[1], "wb").write(out)
PY
run_native load_slot.play "$native/load.jsonl" || fail "the native load failed"
grep -E '"ev":"(frame|print|game)"' "$native/load.jsonl" >"$native/native.events"
rm "$native/run/game/MIRDU.SAV"
ln -s /dev/full "$native/run/game/MIRDU.SAV"
run_native save_slot2.play "$native/full.jsonl"
[ $? = 1 ] || fail "the native save onto a full disk did not end with status 1"
cp "$native/full.jsonl" "$native/full.events"

timeout 400 python3 "$source/tests/web/saves_check.py" "$browser" "http://127.0.0.1:$port/frostopia2.html" \
  "$work" "$native" || fail "the page's saves (above)"
