#!/usr/bin/env bash
# Installs into a temporary prefix, makes it read-only, and plays the installed
# game from elsewhere: the files the game writes must land in the player's
# data directory and nowhere else.
set -euo pipefail
build=$1
work=$(mktemp -d)
trap 'chmod -R u+w "$work"; rm -rf "$work"' EXIT
prefix=$work/prefix
cmake --install "$build" --prefix "$prefix" >/dev/null
for f in games/frostopia2 games/frostopia2-setup games/frostopia2-pic games/frostopia2-level \
         share/games/frostopia2/episode.lst share/applications/frostopia2.desktop \
         share/icons/hicolor/64x64/apps/frostopia2.png share/doc/frostopia2/copyright \
         share/man/man6/frostopia2.6.gz share/man/man6/frostopia2-setup.6.gz \
         share/man/man6/frostopia2-pic.6.gz share/man/man6/frostopia2-level.6.gz \
         share/man/man6/frostopia2-edit.6.gz; do
  [ -e "$prefix/$f" ] || { echo "not installed: $f"; exit 1; }
done
# The level editor is a window program: built only with the window host.
if [ -x "$build/frostopia2-edit" ] && [ ! -e "$prefix/games/frostopia2-edit" ]; then
  echo "not installed: games/frostopia2-edit"
  exit 1
fi
grep -qx "Exec=$prefix/games/frostopia2" "$prefix/share/applications/frostopia2.desktop" ||
  { echo "the desktop entry does not start $prefix/games/frostopia2"; exit 1; }
chmod -R a-w "$prefix"
before=$(cd "$prefix" && find . -type f -exec sha256sum {} + | sort)

export XDG_DATA_HOME=$work/data
mkdir -p "$work/elsewhere"
cd "$work/elsewhere"

# First start: the set-up program is due; headless it writes nothing, so the
# game ends with status 2, having created SOUND.CFG in the data directory.
echo "10 quit" > first.play
status=0
"$prefix/games/frostopia2" --headless --play first.play || status=$?
[ "$status" -eq 2 ] || { echo "first start: status $status, wanted 2"; exit 1; }
[ -f "$XDG_DATA_HOME/frostopia2/SOUND.CFG" ] || { echo "no SOUND.CFG in the data directory"; exit 1; }

# The player answers the set-up; then the load screen creates MIRDU.SAV.
"$prefix/games/frostopia2-setup" --speaker --dir "$XDG_DATA_HOME/frostopia2"
cat > second.play <<'PLAY'
0.5 tap Esc
8 tap Down
10 tap Enter
14 quit
PLAY
"$prefix/games/frostopia2" --headless --play second.play --trace trace.jsonl
[ -f "$XDG_DATA_HOME/frostopia2/MIRDU.SAV" ] || { echo "no MIRDU.SAV in the data directory"; exit 1; }

after=$(cd "$prefix" && find . -type f -exec sha256sum {} + | sort)
[ "$before" = "$after" ] || { echo "the installation changed"; exit 1; }
stray=$(find "$work/elsewhere" -type f ! -name '*.play' ! -name trace.jsonl)
[ -z "$stray" ] || { echo "files written outside the data directory: $stray"; exit 1; }
echo "installed game wrote only into $XDG_DATA_HOME/frostopia2: $(ls "$XDG_DATA_HOME/frostopia2" | tr '\n' ' ')"

# A game directory the player cannot write that holds its own SOUND.CFG and
# MIRDU.SAV (in any letter case): a new player's data directory gets copies,
# byte for byte, and the game plays from them, the set-up not asked again and
# the saved slot shown; the game directory is only read.
game=$prefix/share/games/frostopia2
chmod u+w "$game"
printf '\3\2\47\20\24\1\0\0\0\0' > "$game/Sound.Cfg"
{ printf '\0Ice       '; head -c 36 /dev/zero; printf 'default.LEV \r\n\377'; } > "$game/mirdu.sav"
chmod a-w "$game" "$game/Sound.Cfg" "$game/mirdu.sav"
shipped=$(cd "$game" && sha256sum Sound.Cfg mirdu.sav | cut -d' ' -f1)
export XDG_DATA_HOME=$work/data2
"$prefix/games/frostopia2" --headless --play second.play --trace copied.jsonl
grep -q '"text":" 1: Ice       "' copied.jsonl || { echo "the load screen does not show the game directory's slot"; exit 1; }
copies=$(cd "$XDG_DATA_HOME/frostopia2" && sha256sum SOUND.CFG MIRDU.SAV | cut -d' ' -f1)
[ "$copies" = "$shipped" ] || { echo "the data directory's copies differ from the game directory's files"; exit 1; }
[ "$(cd "$game" && sha256sum Sound.Cfg mirdu.sav | cut -d' ' -f1)" = "$shipped" ] ||
  { echo "the game directory's files changed"; exit 1; }
echo "a game directory's own SOUND.CFG and MIRDU.SAV were copied into $XDG_DATA_HOME/frostopia2 and played from"
