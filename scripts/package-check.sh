#!/usr/bin/env bash
# Builds the Debian package, checks it with lintian (an error fails), installs
# it with apt-get, starts the installed game headless with a play script, and
# removes the package again. Needs root.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
export DEBIAN_FRONTEND=noninteractive
# Runs a command, showing its output only when it fails.
quietly() {
  local output
  output=$("$@" 2>&1) || { printf '%s\n' "$output"; return 1; }
}
rm -f "$build"/frostopia2*.deb
(cd "$build" && quietly cpack -G DEB)
deb=$(realpath "$build"/frostopia2*.deb)
echo "package: $(basename "$deb") ($(du -h "$deb" | cut -f1))"
field() { dpkg-deb --field "$deb" "$1"; }
wanted="$(field Package)_$(field Version)_$(field Architecture).deb"
[ "$(basename "$deb")" = "$wanted" ] || { echo "package file not named $wanted"; exit 1; }

scripts/deps.sh lintian
status=0
report=$(lintian --fail-on error "$deb" 2>&1) || status=$?
report=$(grep -v 'running with root privileges' <<<"$report" || true)
printf 'lintian: %s\n' "${report:-nothing to report}"
[ "$status" -eq 0 ] || { echo "lintian reports an error"; exit 1; }

# One installation at a time on this machine.
exec 9>/var/lock/frostopia2-package-check.lock
flock 9
work=$(mktemp -d)
remove() { quietly apt-get remove -y frostopia2; }
trap 'rm -rf "$work"; dpkg-query -W frostopia2 >/dev/null 2>&1 && remove' EXIT
quietly apt-get install -y "$deb"
grep -qx "Exec=/usr/games/frostopia2" /usr/share/applications/frostopia2.desktop ||
  { echo "the desktop entry does not start /usr/games/frostopia2"; exit 1; }
export XDG_DATA_HOME=$work/data
mkdir -p "$XDG_DATA_HOME/frostopia2"
/usr/games/frostopia2-setup --silent --dir "$XDG_DATA_HOME/frostopia2"
printf '0.5 tap Esc\n8 shot menu.png\n9 quit\n' > "$work/run.play"
(cd "$work" && /usr/games/frostopia2 --headless --play run.play --trace trace.jsonl)
echo "installed game ran: $(tail -1 "$work/trace.jsonl")"
[ -s "$work/menu.png" ]
remove
for path in /usr/games/frostopia2 /usr/share/games/frostopia2 /usr/share/doc/frostopia2; do
  [ ! -e "$path" ] || { echo "package left $path behind"; exit 1; }
done
echo "package installed, ran and was removed cleanly"
