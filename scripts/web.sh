#!/usr/bin/env bash
# Builds the game as a web page into build-web/ with Debian's emscripten
# (installed with apt-get when missing):
#   scripts/web.sh                 build build-web/frostopia2.html and what it loads
#   scripts/web.sh --serve [PORT]  build, then serve the page on 127.0.0.1 (default 8070):
#                                  its files only, gzip-compressed (scripts/web_server.py)
# The game's files and icons come from a native build of them in build/ (made
# here when missing). Environment: WEB_BUILD_DIR (default build-web),
# NATIVE_BUILD_DIR (default build), FROSTOPIA_GAME_DIR (a game directory to
# pack instead), FROSTOPIA_ICON_DIR (the icons, SIZE/frostopia2.png).
set -euo pipefail
cd "$(dirname "$0")/.."
serve=""
port=8070
case "${1:-}" in
  "") ;;
  --serve)
    serve=1
    if [ $# -ge 2 ]; then port=$2; fi
    if ! [[ "$port" =~ ^[0-9]+$ ]] || [ "$port" -lt 1 ] || [ "$port" -gt 65535 ]; then
      echo "web.sh: the port is a number from 1 to 65535, not '$port'" >&2
      exit 64
    fi
    ;;
  *)
    echo "usage: scripts/web.sh [--serve [PORT]]" >&2
    exit 64
    ;;
esac
web=${WEB_BUILD_DIR:-build-web}
native=${NATIVE_BUILD_DIR:-build}

scripts/deps.sh emscripten cmake python3
# Debian's emscripten runs its JavaScript tools with the system's node, which
# may not look in Debian's own module directory (acorn and the rest).
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}

native_targets=()
[ -n "${FROSTOPIA_GAME_DIR:-}" ] || native_targets+=(game_data)
[ -n "${FROSTOPIA_ICON_DIR:-}" ] || native_targets+=(desktop_icons)
if ((${#native_targets[@]})); then
  if [ ! -f "$native/CMakeCache.txt" ]; then
    scripts/deps.sh
    cmake -S . -B "$native" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
  fi
  cmake --build "$native" --target "${native_targets[@]}" -j"$(nproc)" >/dev/null
fi
game=$(cd "${FROSTOPIA_GAME_DIR:-$native/game}" && pwd)
icons=$(cd "${FROSTOPIA_ICON_DIR:-$native/icons}" && pwd)
werror=OFF
[ "${CI:-}" = "true" ] && werror=ON
emcmake cmake -S web -B "$web" -DCMAKE_BUILD_TYPE=Release -DFROSTOPIA_GAME_DIR="$game" \
  -DFROSTOPIA_ICON_DIR="$icons" -DFROSTOPIA_WERROR=$werror >/dev/null
cmake --build "$web" -j"$(nproc)"
echo "The page: $web/frostopia2.html"

if [ -n "$serve" ]; then
  echo "(Ctrl+C to stop)"
  exec python3 scripts/web_server.py "$web" "$port"
fi
