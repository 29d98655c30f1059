#!/bin/bash
# The episode list's pulsing highlight in the window: every picture the
# window shows is one of the list's own screens (the headless shots of a
# whole cycle of the pulse), pixel for pixel, none a mixture of two. Once
# with the X server's shared memory and once without it (the window then
# draws through SDL's surface).
# Usage: xvfb_pulse.sh BUILD_DIR SOURCE_DIR
set -u
build=$(cd "$1" && pwd)
source=$(cd "$2" && pwd)
. "$source/tests/scripts/xvfb_server.bash"

check_window_build "$build"
need_tool xwd x11-apps || skip "no xwd"
need_tool xdotool xdotool || skip "no xdotool"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
game_copy "$build" "$work"
fail() {
  echo "FAIL: $1"
  cat "$work/game.out" 2>/dev/null
  exit 1
}

# The list's screens once its titles are in: a shot every 10 ms for 160 ms,
# longer than the pulse's cycle of 8 refreshes.
{
  printf '0.3 tap Esc\n4 tap Enter\n'
  for i in $(seq 0 15); do printf '9.%02d0 shot list-%02d.png\n' "$i" "$i"; done
  printf '10 quit\n'
} >"$work/list.play"
(cd "$work" && "$build/frostopia2" --headless --dir game --play list.play >game.out 2>&1) ||
  fail "the headless run ended with status $?"
screens=()
for shot in "$work"/list-*.png; do
  seen=0
  for s in "${screens[@]}"; do cmp -s "$s" "$shot" && seen=1; done
  [ $seen = 1 ] || screens+=("$shot")
done
[ ${#screens[@]} -ge 4 ] || fail "the highlight shows ${#screens[@]} screens, not a pulse"

# Six dumps of the window on the list, each one of those screens, and not
# all the same one (a window that stopped drawing would show one).
watch_window() {
  start_xvfb "$@"
  printf '0.3 tap Esc\n4 tap Enter\n16 quit\n' >"$work/window.play"
  (cd "$work" && "$build/frostopia2" --dir game --play window.play >game.out 2>&1; echo $? >status) &
  local runner=$! id n
  id=$(await_window "Frostopia 2") || fail "no window titled \"Frostopia 2\""
  sleep 9.5
  for n in 1 2 3 4 5 6; do
    xwd -id "$id" -silent >"$work/window-$n.xwd" || fail "no window dump"
    sleep 0.3
  done
  wait "$runner"
  [ "$(cat "$work/status")" = 0 ] || fail "the game ended with status $(cat "$work/status")"
  local shown=() picture
  for n in 1 2 3 4 5 6; do
    picture=$build/xvfb_pulse${1:+-noshm}-$n.png
    shown+=("$(python3 "$source/tests/scripts/window_matches_one.py" "$work/window-$n.xwd" "$picture" \
      "${screens[@]}")") || fail "dump $n ${1:+($*) }is not one of the list's screens: ${shown[-1]}, $picture"
  done
  printf '%s\n' "${shown[@]}"
  [ "$(printf '%s\n' "${shown[@]}" | sort -u | wc -l)" -ge 2 ] || fail "the window showed one screen only"
  kill "$XVFB_PID" 2>/dev/null
  wait "$XVFB_PID" 2>/dev/null
}
watch_window
watch_window -extension MIT-SHM
echo "the window showed the list's screens (${#screens[@]} of them), with and without shared memory"
