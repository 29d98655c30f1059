#!/usr/bin/env bash
# Builds everything, runs every test and checks the Debian package.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
werror=OFF
[ "${CI:-}" = "true" ] && werror=ON
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DFROSTOPIA_WERROR=$werror >/dev/null
cmake --build build -j"$(nproc)"
cd build
ctest --output-on-failure -j"$(nproc)"
sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
$sudo ../scripts/package-check.sh "$PWD"
if [ "${CI:-}" = "true" ]; then
  ../scripts/reliability.sh
fi
