#!/usr/bin/env bash
# Installs the Debian packages the build needs, or the packages named, when
# they are missing:  scripts/deps.sh [PACKAGE...]
set -euo pipefail
packages=(build-essential cmake pkg-config libsdl2-dev libpng-dev libgtest-dev googletest python3 xvfb xauth
  x11-apps xdotool libxext-dev libxdamage-dev libxtst-dev openbox emscripten chromium procps)
[ $# -gt 0 ] && packages=("$@")
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}"
fi
