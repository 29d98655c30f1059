#!/usr/bin/env bash
# The page's touch controls, gamepads and pause in headless Chromium
# (tests/web/controls_check.py): an emulated phone plays by its data-key
# controls alone and a swipe leaves the page where it was; a scripted gamepad
# plays as the window maps it; Pause, Back and a lost focus stop the clock
# under PAUSED. The phone's screenshots are left in BUILD_DIR/web_phone_*.png.
# Usage: web_controls.sh BUILD_DIR SOURCE_DIR
set -u
build=$(cd "$1" && pwd)
source=$(cd "$2" && pwd)
. "$source/tests/scripts/web_server.bash"
start_page_test
timeout 400 python3 "$source/tests/web/controls_check.py" "$browser" "http://127.0.0.1:$port/frostopia2.html" \
  "$work" "$build" || fail "the page's controls (above)"
