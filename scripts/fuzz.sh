#!/usr/bin/env bash
# Builds the fuzz targets with clang and runs each for SECONDS (default 30).
# A longer campaign: scripts/fuzz.sh 600
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-30}
command -v clang++ >/dev/null || { sudo=""; [ "$(id -u)" -ne 0 ] && sudo=sudo;
  $sudo apt-get update -qq; DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq clang libclang-rt-14-dev; }
CXX=clang++ cmake -S . -B build-fuzz -DFROSTOPIA_FUZZ=ON -DFROSTOPIA_SDL=OFF -DBUILD_TESTING=OFF \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build-fuzz -j"$(nproc)" --target game_data
targets=$(cd fuzz && ls fuzz_*.cpp | sed 's/\.cpp$//')
cmake --build build-fuzz -j"$(nproc)" --target $targets
failed=0
for t in $targets; do
  corpus=fuzz/corpus/${t#fuzz_}
  work=$(mktemp -d)
  mkdir -p "$corpus" "$work/seeds"
  # Seed with the game's own files of the kind the target reads.
  case $t in
    fuzz_picture_file) cp build-fuzz/game/*.[pP][iI][cC] "$work/seeds/" ;;
    fuzz_palette_file) cp build-fuzz/game/*.pal "$work/seeds/" ;;
    fuzz_level_file) cp build-fuzz/game/*.[lL][eE][vV] "$work/seeds/" ;;
    fuzz_episode_list) cp build-fuzz/game/episode.lst "$work/seeds/" ;;
  esac
  echo "== $t"
  if ! (cd "$work" && "$OLDPWD/build-fuzz/fuzz/$t" -max_total_time="$seconds" -timeout=1 \
        -rss_limit_mb=2048 -print_final_stats=1 "$work" "$OLDPWD/$corpus" "$work/seeds" 2>&1 | tail -n 12); then
    failed=1
  fi
  # Keep any crash input as a regression case.
  for f in "$work"/crash-* "$work"/timeout-* "$work"/leak-* ; do
    [ -e "$f" ] && mkdir -p "fuzz/regressions/${t#fuzz_}" && cp "$f" "fuzz/regressions/${t#fuzz_}/" && failed=1
  done
  rm -rf "$work"
done
exit $failed
