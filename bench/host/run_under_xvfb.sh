#!/bin/bash
# Runs the window host benchmark on a virtual X server.
# Usage: run_under_xvfb.sh BUILD_DIR [SCALE]
set -eu
build=$1
for n in $(seq 141 190); do
  if [ ! -e /tmp/.X11-unix/X$n ] && [ ! -e /tmp/.X$n-lock ]; then break; fi
done
Xvfb ":$n" -screen 0 1920x1200x24 -nolisten tcp >/dev/null 2>&1 &
server=$!
trap 'kill $server' EXIT
for _ in $(seq 50); do
  [ -e /tmp/.X11-unix/X$n ] && break
  sleep 0.1
done
DISPLAY=":$n" SDL_AUDIODRIVER=dummy "$build/bench/host/frostopia2-bench-host" "${2:-3}"
