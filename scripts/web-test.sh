#!/usr/bin/env bash
# The browser version in headless Chromium and Firefox ESR (Debian's), driven
# by puppeteer-core from npm (which downloads no browser; kept in a cache
# outside the tree, keyed by its version). Builds the site, serves it on
# 127.0.0.1, opens the one file build-web/velkora.html from disk, and
# compares with the desktop build's plot and window (build/).
# Usage: scripts/web-test.sh [chromium|firefox]
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/packages.sh
# The desktop build gives the references it compares with.
scripts/ensure-packages.sh "${BUILD_PACKAGES[@]}" "${WEB_PACKAGES[@]}" "${WEB_TEST_PACKAGES[@]}"
command -v node >/dev/null && command -v npm >/dev/null || scripts/ensure-packages.sh "${NODE_PACKAGES[@]}"
scripts/web.sh --no-serve
scripts/build.sh plot_reference >/dev/null
# (Asked for apart: building a known target first brings a build folder
# configured before this one existed up to date.)
scripts/build.sh input_reference >/dev/null

# The browsers' driver and the accessibility checker, each kept by version
# and installed under the cache's lock.
source scripts/cache-lock.sh
node_cache="${VELKORA_CACHE:-$HOME/.cache/velkora}/node"
node_path=""
for package in puppeteer-core@24.43.1 axe-core@4.14.1; do
  modules="$node_cache/${package/@/-}"
  cache_npm "$modules" "$package"
  node_path="$node_path${node_path:+:}$modules/node_modules"
done

port=$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
pidfile=$(mktemp)
serve() {
  python3 -m http.server "$port" --bind 127.0.0.1 --directory build-web/site >/dev/null 2>&1 &
  echo $! > "$pidfile"
  for _ in $(seq 50); do
    python3 -c "import urllib.request; urllib.request.urlopen('http://127.0.0.1:$port/')" 2>/dev/null && return
    sleep 0.1
  done
}
stop() { kill "$(cat "$pidfile")" 2>/dev/null || true; wait "$(cat "$pidfile")" 2>/dev/null || true; }
trap 'stop; rm -f "$pidfile"' EXIT
serve
export -f serve stop
export port pidfile
export SITE_URL="http://127.0.0.1:$port/"
export SINGLE_FILE_URL="file://$PWD/build-web/velkora.html"
export SITE_FILE_URL="file://$PWD/build-web/site/index.html"
export PLOT_REFERENCE=$PWD/build/tests/plot_reference
export INPUT_REFERENCE=$PWD/build/tests/input_reference
export ARTIFACTS=$PWD/build-web/artifacts
export STOP_SERVER="kill \$(cat $pidfile); sleep 0.3"
export START_SERVER="cd $PWD && serve"
NODE_PATH="$node_path" node tests/web/web-test.cjs "$@"
