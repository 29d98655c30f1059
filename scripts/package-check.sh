#!/usr/bin/env bash
# Builds the Debian package, installs it with apt-get, starts the installed game
# headless with a play script, and removes the package again. Needs root.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
(cd "$build" && rm -f frostopia2*.deb && cpack -G DEB >/dev/null)
deb=$(ls "$build"/frostopia2*.deb)
echo "package: $deb ($(du -h "$deb" | cut -f1))"
DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "./$deb" >/dev/null
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export XDG_DATA_HOME=$work/data
mkdir -p "$XDG_DATA_HOME/frostopia2"
frostopia2-setup --silent --dir "$XDG_DATA_HOME/frostopia2"
printf '0.5 tap Esc\n8 shot %s/menu.png\n9 quit\n' "$work" > "$work/run.play"
(cd "$work" && frostopia2 --headless --play run.play --trace trace.jsonl)
echo "installed game ran: $(tail -1 "$work/trace.jsonl")"
[ -s "$work/menu.png" ]
DEBIAN_FRONTEND=noninteractive apt-get remove -y -qq frostopia2 >/dev/null
if [ -e /usr/bin/frostopia2 ] || [ -e /usr/share/frostopia2 ]; then
  echo "package left files behind"; exit 1
fi
echo "package installed, ran and was removed cleanly"
