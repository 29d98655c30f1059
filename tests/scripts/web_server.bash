# Shared by the scripts that try the web page in headless Chromium (sourced
# after `build` and `source` are set).

skip() {
  echo "skipped: $1"
  exit 0
}
fail() {
  echo "FAIL: $1"
  exit 1
}

# Skips the test without emscripten, chromium or a native build; sets `browser`.
need_web_tools() {
  command -v emcmake >/dev/null || skip "no emscripten (Debian package emscripten)"
  browser=$(command -v chromium || command -v chromium-browser) || skip "no chromium"
  [ -x "$build/frostopia2" ] && [ -d "$build/game" ] || skip "no native build in $build"
}

# Builds the page into $build/web (one build at a time: the scripts share it)
# with the play scripts of tests/web beside it; sets `web`.
build_page() {
  web="$build/web"
  WEB_BUILD_DIR="$web" FROSTOPIA_GAME_DIR="$build/game" FROSTOPIA_ICON_DIR="$build/icons" \
    flock "$build/web.lock" "$source/scripts/web.sh" >"$work/build.log" 2>&1 ||
    { tail -n 40 "$work/build.log"; fail "the page did not build"; }
  cp "$source"/tests/web/*.play "$web/"
}

# Serves $web with the page's own server on 127.0.0.1 on a free port until
# the script ends; sets `port` and `server`.
serve_page() {
  python3 -u "$source/scripts/web_server.py" "$web" 0 >"$work/server.log" 2>&1 &
  server=$!
  port=""
  for _ in $(seq 100); do
    port=$(sed -n 's|.*http://127\.0\.0\.1:\([0-9]*\)/.*|\1|p' "$work/server.log" | head -n 1)
    [ -n "$port" ] && break
    sleep 0.05
  done
  [ -n "$port" ] || fail "no web server: $(cat "$work/server.log")"
}

# What every page test does first: the tools checked, a work directory removed
# at the end with the server, the page built and served; sets `work`, `web`,
# `port` and `browser`.
start_page_test() {
  need_web_tools
  work=$(mktemp -d)
  server=""
  trap '[ -n "$server" ] && kill "$server" 2>/dev/null; rm -rf "$work"' EXIT
  build_page
  serve_page
}
