#!/usr/bin/env bash
# The game as a web page in headless Chromium (scripts/web.sh builds it into
# BUILD_DIR/web): a play script on the page gives the frame, print and game
# events of the native headless run of the same script, from the greeting
# through a level to the menu, with headless=1 and at the page's own pace; a save made on the page is still there after a
# reload, and only in that browser profile; a play script's shot is a picture
# on the page; a play script name that is not a plain file name is refused;
# a screenshot of the page in play; and, with real key events and the
# network slowed and cut over the DevTools protocol (tests/web/browser.py):
# the sound unlocked by a letter but not by Esc, no audio context with the
# sound off, a loading bar on a slow line and the page offline from its
# service worker, with screenshots of the loading bar and of the page loaded.
# Usage: web_page.sh BUILD_DIR SOURCE_DIR
set -u
build=$(cd "$1" && pwd)
source=$(cd "$2" && pwd)
. "$source/tests/scripts/web_server.bash"
start_page_test

# Opens the page with the query $2 in the browser profile $1 and writes the
# page as it stands when the game has ended to $3.
open_page() {
  timeout 300 "$browser" --headless --no-sandbox --disable-gpu --disable-dev-shm-usage --no-first-run \
    --user-data-dir="$1" --virtual-time-budget=1200000 --dump-dom \
    "http://127.0.0.1:$port/frostopia2.html?$2" >"$3" 2>>"$work/browser.log"
}
# The page's trace of a play script into $work/$1.jsonl; its status is printed.
page_trace() {
  open_page "$2" "play=$1.play&sound=3&headless=1&trace=1" "$work/$1.html" ||
    fail "$1: the browser failed: $(tail -n 5 "$work/browser.log")"
  python3 "$source/tests/scripts/web_trace.py" "$work/$1.html" "$work/$1.jsonl" || fail "$1: no trace"
}
events() { grep -E '"ev":"(frame|print|game)"' "$1"; }

# 1. The same game as the native headless host.
mkdir "$work/native"
cp -r "$build/game" "$work/native/game"
printf '\003\0\0\0\0\0\0\0\0\0' >"$work/native/game/SOUND.CFG"
(cd "$work/native" && "$build/frostopia2" --headless --dir game --play "$source/tests/web/level_to_menu.play" \
  --trace native.jsonl)
native_status=$?
status=$(page_trace level_to_menu "$work/profile-trace")
[ "$status" = "$native_status" ] || fail "the page ended with status $status, the native run with $native_status"
events "$work/native/native.jsonl" >"$work/native.events"
events "$work/level_to_menu.jsonl" >"$work/page.events"
[ "$(grep -c '"text":"Welcome to level"' "$work/page.events")" = 2 ] ||
  fail "the play script no longer finishes level 1 (re-time tests/web/level_to_menu.play)"
grep -q '"what":"exit","cause":"esc"' "$work/page.events" || fail "the page's game never went back to the menu"
if ! cmp -s "$work/native.events" "$work/page.events"; then
  diff "$work/native.events" "$work/page.events" | head -n 6
  fail "the page's frame, print and game events differ from the native run's"
fi
grep -q '<img [^>]*data-file="level.png"' "$work/level_to_menu.html" || fail "the play script's shot is not on the page"
echo "same events as the native run: $(wc -l <"$work/page.events") (frames: $(grep -c '"ev":"frame"' "$work/page.events"))"

# At the page's own pace (the browser's clock runs on virtual time here), the
# same again.
open_page "$work/profile-trace" "play=level_to_menu.play&sound=3&trace=1" "$work/paced.html" ||
  fail "paced: the browser failed: $(tail -n 5 "$work/browser.log")"
python3 "$source/tests/scripts/web_trace.py" "$work/paced.html" "$work/paced.jsonl" >/dev/null || fail "paced: no trace"
events "$work/paced.jsonl" >"$work/paced.events"
cmp -s "$work/native.events" "$work/paced.events" ||
  fail "at the page's own pace the frame, print and game events differ from the native run's"
echo "the same at the page's own pace"

# 2. A save outlives the page: it is there after a reload in the same profile,
# and not in another one.
slot='"text":" 1: WEB       "'
status=$(page_trace save "$work/profile-save")
[ "$status" = 0 ] || fail "the saving run ended with status $status"
grep -q '"text":"WEB"' "$work/save.jsonl" || fail "the saving run typed no name"
page_trace load "$work/profile-save" >/dev/null
grep -q "$slot" "$work/load.jsonl" || fail "after a reload the load screen shows no slot WEB"
page_trace load "$work/profile-fresh" >/dev/null
grep -q "$slot" "$work/load.jsonl" && fail "a fresh browser profile shows the slot WEB"
echo "the save is there after a reload"

# 3. Only a plain file name beside the page is taken as a play script.
open_page "$work/profile-trace" "play=..%2Fgame%2Fepisode.lst&headless=1&trace=1" "$work/bad.html"
[ "$(python3 "$source/tests/scripts/web_trace.py" "$work/bad.html" "$work/bad.jsonl")" = 64 ] ||
  fail "a play script name with a path is not refused with status 64"

# 4. A look at the page in play: into level 1, at the page's own pace.
rm -f "$build/web_play.png"
timeout 120 "$browser" --headless --no-sandbox --disable-gpu --disable-dev-shm-usage --no-first-run \
  --user-data-dir="$work/profile-look" --virtual-time-budget=21000 --window-size=960,720 \
  --screenshot="$build/web_play.png" "http://127.0.0.1:$port/frostopia2.html?play=look.play&sound=1" \
  2>>"$work/browser.log" >/dev/null
[ -s "$build/web_play.png" ] || fail "no screenshot of the page"
echo "the page in play: $build/web_play.png"

# 5. The sound waits for a key that the browser counts as the player's.
timeout 200 python3 "$source/tests/web/sound_check.py" "$browser" "http://127.0.0.1:$port/frostopia2.html" "$work" ||
  fail "the page's sound"

# 6. A slow line shows a loading bar; after a visit the page runs offline.
kill "$server"
serve_page
rm -f "$build"/web_loading.png "$build"/web_loaded.png
timeout 300 python3 "$source/tests/web/offline_check.py" "$browser" \
  "http://127.0.0.1:$port/frostopia2.html?play=menu.play&sound=3&headless=1&trace=1" "$work" "$build/web" \
  "$server" || fail "the loading bar or the offline page"
server=""
echo "the loading bar: $build/web_loading.png, loaded: $build/web_loaded.png"
