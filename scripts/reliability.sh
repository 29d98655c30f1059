#!/usr/bin/env bash
# The reliability checks CI runs after the ordinary tests: the whole test
# suite built with AddressSanitizer and UndefinedBehaviorSanitizer (any
# report fails its test), then every fuzz target for FUZZ_SECONDS (default
# 30), as many at once as there are processors.
#   scripts/reliability.sh [FUZZ_SECONDS]
# Environment: SANITIZE_BUILD_DIR (default build-asan), FUZZ_BUILD_DIR (default build-fuzz).
set -euo pipefail
cd "$(dirname "$0")/.."
fuzz_seconds=${1:-30}
build=${SANITIZE_BUILD_DIR:-build-asan}

echo "== the test suite under the sanitizers ($build)"
# Without the window: the system's SDL and D-Bus libraries leak at exit.
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DFROSTOPIA_SANITIZE=ON -DFROSTOPIA_SDL=OFF >/dev/null
cmake --build "$build" -j"$(nproc)"
export ASAN_OPTIONS=detect_leaks=1:strict_string_checks=1:check_initialization_order=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
(cd "$build" && ctest --output-on-failure -j"$(nproc)")

echo "== every fuzz target for $fuzz_seconds s"
scripts/fuzz.sh "$fuzz_seconds"
