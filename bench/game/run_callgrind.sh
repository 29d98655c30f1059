#!/bin/bash
# Instructions per game frame: the benchmark under callgrind (slow: a minute
# or two). Usage: run_callgrind.sh BUILD_DIR [SCRIPT]
set -euo pipefail
build=${1:-build}
out=$(mktemp)
report=$(valgrind --tool=callgrind --callgrind-out-file="$out" "$build/bench/game/frostopia2-bench-game" ${2:-} 2>/dev/null)
echo "$report"
frames=$(echo "$report" | awk '/^game frames/ {print $3}')
total=$(awk '/^totals:/ {print $2} /^summary:/ {print $2}' "$out" | head -1)
rm -f "$out"
echo "instructions           $total"
echo "instructions per frame $((total / frames)) (whole run with menus, divided by game frames)"
