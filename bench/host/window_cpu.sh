#!/usr/bin/env bash
# Processor time and peak memory of the windowed game, side by side with a peer
# SDL2 port (Chocolate Doom 3 playing Freedoom's demo loop) in the same window
# size on the same X server (Xvfb, which renders OpenGL in software).
#
#   window_cpu.sh BUILD_DIR [SECONDS]
#
# BUILD_DIR holds frostopia2 and game/. Prints one line per run, a line for
# the same runs with vsync (the renderer, OpenGL in software here)
#   vsync: playing P%, idle I%, peak RSS M MB
# and a last line for the window's own pixels
#   window: playing P% (peer Q%, ratio R), idle I%, episode list E%, peak RSS M MB (peer N MB)
# Installs xvfb, chocolate-doom and freedoom with apt-get when they are missing.
set -euo pipefail
build=$(cd "$1" && pwd); secs=${2:-20}
need=()
command -v Xvfb >/dev/null || need+=(xvfb)
[[ -x /usr/games/chocolate-doom ]] || need+=(chocolate-doom)
[[ -f /usr/share/games/doom/freedoom2.wad ]] || need+=(freedoom)
if ((${#need[@]})); then
  apt-get update -qq >/dev/null 2>&1 || true
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${need[@]}" >/dev/null 2>&1
fi
t=$(mktemp -d); xv=""
trap '[[ -n $xv ]] && kill $xv 2>/dev/null; rm -rf "$t"' EXIT
cp -r "$build/game" "$t/game"
printf '\003\002\000\000\000\000\000\000\000\000' >"$t/game/SOUND.CFG"   # speaker, no set-up
# Playing: skip the intro, new game, first episode, hold Right.
cat >"$t/play.txt" <<S
0.3 tap Esc
4.0 tap Enter
7.0 tap Enter
9.0 press Right
$secs quit
S
# Idle: the main menu at rest, measured as the difference of a long and a short run.
printf '0.3 tap Esc\n10 quit\n' >"$t/idle-short.txt"
printf '0.3 tap Esc\n%s quit\n' $((10 + secs)) >"$t/idle-long.txt"
# The episode list, whose highlight pulses at every refresh, the same way
# (its titles are in from 7 s).
printf '0.3 tap Esc\n4.0 tap Enter\n10 quit\n' >"$t/list-short.txt"
printf '0.3 tap Esc\n4.0 tap Enter\n%s quit\n' $((10 + secs)) >"$t/list-long.txt"
d=:$((100 + RANDOM % 800)); Xvfb "$d" -screen 0 1280x1024x24 >/dev/null 2>&1 & xv=$!; sleep 1
export DISPLAY=$d SDL_AUDIODRIVER=dummy HOME=$t/home XDG_CONFIG_HOME=$t/config
mkdir -p "$HOME" "$XDG_CONFIG_HOME/frostopia2"
vsync() { echo "vsync = $1" >"$XDG_CONFIG_HOME/frostopia2/settings.ini"; }
vsync no
ours() {  # script -> "user sys elapsed rss_kb"
  ( cd "$t" && /usr/bin/time -f '%U %S %e %M' -o "$t/time" "$build/frostopia2" --dir "$t/game" --play "$1" >/dev/null 2>&1 ) || true
  cat "$t/time"
}
peer() {
  /usr/bin/time -f '%U %S %e %M' -o "$t/time" timeout -s INT "$secs" /usr/games/chocolate-doom \
    -iwad /usr/share/games/doom/freedoom2.wad -nosound -nomusic -window -geometry 960x720 \
    >/dev/null 2>&1 || true
  tail -n 1 "$t/time"
}
read -r pu ps pe pm <<<"$(ours "$t/play.txt")"; echo "ours playing: $pu s user, $ps s sys in $pe s, peak $pm kB"
read -r qu qs qe qm <<<"$(peer)"; echo "peer demo loop: $qu s user, $qs s sys in $qe s, peak $qm kB"
read -r au as ae _ <<<"$(ours "$t/idle-short.txt")"
read -r bu bs be _ <<<"$(ours "$t/idle-long.txt")"; echo "ours idle menu: $au+$as s in $ae s, $bu+$bs s in $be s"
read -r cu cs ce _ <<<"$(ours "$t/list-short.txt")"
read -r du ds de _ <<<"$(ours "$t/list-long.txt")"; echo "ours episode list: $cu+$cs s in $ce s, $du+$ds s in $de s"
vsync yes
read -r vu vs ve vm <<<"$(ours "$t/play.txt")"; echo "ours playing, vsync: $vu s user, $vs s sys in $ve s, peak $vm kB"
read -r wu ws we _ <<<"$(ours "$t/idle-short.txt")"
read -r xu xs xe _ <<<"$(ours "$t/idle-long.txt")"; echo "ours idle menu, vsync: $wu+$ws s in $we s, $xu+$xs s in $xe s"
python3 - "$vu" "$vs" "$ve" "$vm" "$wu" "$ws" "$we" "$xu" "$xs" "$xe" <<'PY'
import sys
vu, vs, ve, vm, wu, ws, we, xu, xs, xe = map(float, sys.argv[1:])
idle = 100 * ((xu + xs) - (wu + ws)) / max(xe - we, 1e-9)
print(f"vsync: playing {100 * (vu + vs) / ve:.1f}%, idle {idle:.1f}%, peak RSS {vm / 1024:.0f} MB")
PY
python3 - "$pu" "$ps" "$pe" "$pm" "$qu" "$qs" "$qe" "$qm" "$au" "$as" "$ae" "$bu" "$bs" "$be" \
  "$cu" "$cs" "$ce" "$du" "$ds" "$de" <<'PY'
import sys
pu, ps, pe, pm, qu, qs, qe, qm, au, as_, ae, bu, bs, be, cu, cs, ce, du, ds, de = map(float, sys.argv[1:])
play = 100 * (pu + ps) / pe
peer = 100 * (qu + qs) / qe
idle = 100 * ((bu + bs) - (au + as_)) / max(be - ae, 1e-9)
pulse = 100 * ((du + ds) - (cu + cs)) / max(de - ce, 1e-9)
print(f"window: playing {play:.1f}% (peer {peer:.1f}%, ratio {play / peer:.2f}), idle {idle:.1f}%, "
      f"episode list {pulse:.1f}%, peak RSS {pm / 1024:.0f} MB (peer {qm / 1024:.0f} MB)")
PY
