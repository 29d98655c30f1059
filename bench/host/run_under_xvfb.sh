#!/bin/bash
# Runs the window host benchmark on a virtual X server.
# Usage: run_under_xvfb.sh BUILD_DIR [SCALE]
set -eu
build=$(cd "$1" && pwd)
. "$(dirname "$0")/../../tests/scripts/xvfb_server.bash"
start_xvfb
"$build/bench/host/frostopia2-bench-host" "${2:-3}"
