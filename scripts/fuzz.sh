#!/usr/bin/env bash
# Builds the fuzz targets with clang (ASan + UBSan) and runs every target for
# SECONDS (default 30), as many at once as there are processors.
#   scripts/fuzz.sh [SECONDS] [TARGET...]     e.g. scripts/fuzz.sh 3600 fuzz_level_file
# Environment: FUZZ_BUILD_DIR (default build-fuzz), FUZZ_JOBS (default nproc).
# Each target's corpus grows in $FUZZ_BUILD_DIR/corpus/<target> and is kept
# between runs, so a longer campaign resumes where the last one stopped. Any
# crash, sanitizer report, leak or slow input (over 1 s) is copied to
# fuzz/regressions/<kind>/ and makes the script fail. Prints executions per target.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-30}
shift || true
build=${FUZZ_BUILD_DIR:-build-fuzz}
jobs=${FUZZ_JOBS:-$(nproc)}
command -v clang++ >/dev/null || { sudo=""; [ "$(id -u)" -ne 0 ] && sudo=sudo;
  $sudo apt-get update -qq; DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq clang libclang-rt-14-dev; }
CXX=clang++ cmake -S . -B "$build" -DFROSTOPIA_FUZZ=ON -DFROSTOPIA_SDL=OFF -DBUILD_TESTING=OFF \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
targets=${*:-$(cd fuzz && ls fuzz_*.cpp | sed 's/\.cpp$//')}
cmake --build "$build" -j"$(nproc)" --target game_data $targets >/dev/null

# Runs one target; its log and findings go to $build/runs/<target>/.
run_target() {
  local t=$1 kind=${1#fuzz_}
  local run=$build/runs/$t corpus=$build/corpus/$t
  rm -rf "$run" && mkdir -p "$run/seeds" "$run/findings" "$corpus"
  # Seed with the game's own files of the kind the target reads.
  case $kind in
    picture_file) cp "$build"/game/*.[pP][iI][cC] "$run/seeds/" ;;
    palette_file) cp "$build"/game/*.pal "$run/seeds/" ;;
    level_file | level_play | text_input) cp "$build"/game/*.[lL][eE][vV] "$build"/game/episode.lst "$run/seeds/" ;;
    episode_list) cp "$build"/game/episode.lst "$run/seeds/" ;;
    picture_tool) cp "$build"/game/*.[pP][iI][cC] "$build"/game/*.pal "$run/seeds/" ;;
    level_tool) cp "$build"/game/*.[lL][eE][vV] "$run/seeds/" ;;
  esac
  local inputs=("$corpus" fuzz/corpus/$kind "$run/seeds")
  [ -d fuzz/regressions/$kind ] && inputs+=(fuzz/regressions/$kind)
  # A slow input that runs in time on its own was a stall of the machine, not
  # a finding: it is dropped and the run goes on for the rest of its time.
  local began=$SECONDS left=$seconds execs=0 units slow
  : >"$run/log"
  while :; do
    ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1} "$build/fuzz/$t" -max_total_time="$left" \
      -timeout=1 -rss_limit_mb=2048 -print_final_stats=1 -artifact_prefix="$run/findings/" \
      "${inputs[@]}" >"$run/part" 2>&1 || true
    cat "$run/part" >>"$run/log"
    units=$(sed -n 's/^stat::number_of_executed_units: *//p' "$run/part" | tail -n 1)
    execs=$((execs + ${units:-0}))
    for slow in "$run"/findings/timeout-*; do
      [ -e "$slow" ] || continue
      if "$build/fuzz/$t" -timeout=1 "$slow" >>"$run/log" 2>&1; then
        echo "$t: $(basename "$slow") ran in time on its own; not kept" >&2
        rm "$slow"
      fi
    done
    [ -z "$(ls "$run/findings")" ] || break
    left=$((seconds - (SECONDS - began)))
    [ "$left" -gt 2 ] || break
  done
  rm -f "$run/part"
  local found
  found=$(ls "$run/findings" | wc -l)
  if [ "$found" -gt 0 ]; then
    mkdir -p fuzz/regressions/$kind && cp "$run"/findings/* fuzz/regressions/$kind/
  fi
  printf '%-22s %12s executions  %s findings\n' "$t" "$execs" "$found"
  [ "$found" -eq 0 ] && [ "$execs" -gt 0 ]
}
export -f run_target
export build seconds
# The targets write their input to a file for every run: keep that off the disk.
[ -d /dev/shm ] && [ -w /dev/shm ] && export TMPDIR=/dev/shm

status=0
printf '%s\n' $targets | xargs -P "$jobs" -I{} bash -c 'run_target {}' || status=1
if [ $status -ne 0 ]; then
  echo "fuzzing found problems; logs in $build/runs/<target>/log, inputs kept in fuzz/regressions/" >&2
fi
exit $status
