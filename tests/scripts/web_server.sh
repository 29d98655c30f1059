#!/usr/bin/env bash
# The page's server (scripts/web_server.py): the files that page-files.json
# lists and play scripts beside them, nothing else of the directory (no
# CMakeCache.txt, no other path, no FIFO, no link out); gzip when the browser
# accepts it, the file itself when not; on 127.0.0.1 only; a directory with
# no built page is refused.
# Usage: web_server.sh BUILD_DIR SOURCE_DIR
set -u
source=$(cd "$2" && pwd)
. "$source/tests/scripts/web_server.bash"
command -v curl >/dev/null || skip "no curl"
work=$(mktemp -d)
server=""
trap '[ -n "$server" ] && kill "$server" 2>/dev/null; rm -rf "$work"' EXIT
page=$work/page
mkdir -p "$page/CMakeFiles"
printf '<!doctype html><title>page</title>%.0s' $(seq 200) >"$page/frostopia2.html"
head -c 5000 /dev/urandom >"$page/frostopia2.wasm"
echo 'secret' >"$page/CMakeCache.txt"
echo 'secret' >"$page/CMakeFiles/x.js"
echo 'secret' >"$work/outside.js"
ln -s "$work/outside.js" "$page/linked.js"
mkfifo "$page/fifo.data"
echo '1 tap Enter' >"$page/run.play"
head -c 2000000 /dev/zero >"$page/huge.play"
cat >"$page/page-files.json" <<'JSON'
{"version": "1", "files": {"frostopia2.html": 1, "frostopia2.wasm": 1, "linked.js": 1, "fifo.data": 1,
 "../outside.js": 1, "missing.js": 1}}
JSON
echo '// sw' >"$page/sw.js"

python3 "$source/scripts/web_server.py" "$work/none" 0 >"$work/refused.log" 2>&1 &&
  fail "a directory without page-files.json is served"
grep -q "no built page" "$work/refused.log" || fail "no reason given: $(cat "$work/refused.log")"

web=$page
serve_page
url=http://127.0.0.1:$port
# The status of a GET of $1 (a path as sent, not normalised by curl).
status() { curl -s --path-as-is -o /dev/null -m 5 -w '%{http_code}' "$url$1"; }

for path in /frostopia2.html /frostopia2.wasm '/frostopia2.html?play=x.play' /run.play /page-files.json /sw.js; do
  [ "$(status "$path")" = 200 ] || fail "$path is not served"
done
for path in /CMakeCache.txt /CMakeFiles/x.js /linked.js /fifo.data /../outside.js /%2e%2e/outside.js \
    / /missing.js /huge.play /Makefile /frostopia2.html/ //etc/passwd /CMakeFiles/ /.. /page/run.play; do
  [ "$(status "$path")" = 404 ] || fail "$path is served (status $(status "$path"))"
done
echo "only the page's files are served"

curl -s -m 5 -H 'Accept-Encoding: gzip' -D "$work/headers" -o "$work/body.gz" "$url/frostopia2.wasm"
grep -qi '^Content-Encoding: gzip' "$work/headers" || fail "no gzip for a browser that accepts it"
grep -qi '^Content-Type: application/wasm' "$work/headers" || fail "the WebAssembly's type is wrong"
gunzip -c "$work/body.gz" | cmp -s - "$page/frostopia2.wasm" || fail "the gzipped file is not the file"
curl -s -m 5 -H 'Accept-Encoding: gzip' -o "$work/html.gz" "$url/frostopia2.html"
[ "$(stat -c %s "$work/html.gz")" -lt "$(stat -c %s "$page/frostopia2.html")" ] || fail "the page is sent no smaller"
for accept in '' 'identity' 'gzip;q=0' 'br'; do
  curl -s -m 5 -H "Accept-Encoding: $accept" -D "$work/headers" -o "$work/plain" "$url/frostopia2.wasm"
  grep -qi '^Content-Encoding' "$work/headers" && fail "compressed for Accept-Encoding '$accept'"
  cmp -s "$work/plain" "$page/frostopia2.wasm" || fail "the file sent for '$accept' is not the file"
done
[ "$(curl -s -m 5 -I -o /dev/null -w '%{http_code}' "$url/frostopia2.html")" = 200 ] || fail "HEAD is not answered"
echo "gzip only when accepted"

listening=$(ss -ltnH "sport = :$port" 2>/dev/null | awk '{print $4}')
[ -z "$listening" ] || [ "$listening" = "127.0.0.1:$port" ] || fail "the server listens on $listening"
echo "on 127.0.0.1 only"
