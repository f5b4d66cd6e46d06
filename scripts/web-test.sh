#!/usr/bin/env bash
# The browser version in headless Chromium and Firefox ESR (Debian's), driven
# by puppeteer-core from npm (which downloads no browser; kept in a cache
# outside the tree, keyed by its version), and in WebKit (Debian's WebKitGTK,
# Safari's engine, over WebDriver on a virtual X server). Builds the site, serves it on
# 127.0.0.1, opens the one file build-web/velkora.html from disk, and
# compares with the desktop build's plot and window (build/). Then the phones
# and small tablets by touch in WPE WebKit, through our own launcher
# (tests/web/wpe/launcher.c, built into build-wpe/).
# Each runs as node's test runner: tests/web/update.test.cjs (a site
# replaced while in use), browser.test.cjs (the page) and wpe.test.cjs (the
# phones), taking what they need from the variables exported below.
# Usage: scripts/web-test.sh [chromium|firefox|webkit|wpe]
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/packages.sh
# The desktop build gives the references it compares with.
scripts/ensure-packages.sh "${BUILD_PACKAGES[@]}" "${WEB_PACKAGES[@]}" "${WEB_TEST_PACKAGES[@]}" "${WPE_TEST_PACKAGES[@]}"
command -v node >/dev/null && command -v npm >/dev/null || scripts/ensure-packages.sh "${NODE_PACKAGES[@]}"
scripts/web.sh --no-serve
scripts/build.sh plot_reference >/dev/null
# (Asked for apart: building a known target first brings a build folder
# configured before this one existed up to date.)
scripts/build.sh input_reference >/dev/null
if [ ! build-wpe/launcher -nt tests/web/wpe/launcher.c ]; then
  mkdir -p build-wpe
  # shellcheck disable=SC2046
  cc -O1 -Wall -Werror -Wno-unused-parameter -o build-wpe/launcher tests/web/wpe/launcher.c \
    $(pkg-config --cflags --libs wpe-webkit-1.1 wpebackend-fdo-1.0) -lm
fi

# WebKit takes the page's language from the locale.
source scripts/locales.sh

# The browsers' drivers (WebKit's and WPE's through selenium-webdriver), the
# accessibility checker and a PNG reader, each kept by version.
node_path=$(scripts/node-modules.sh puppeteer-core@24.43.1 selenium-webdriver@4.46.0 axe-core@4.14.1 pngjs@7.0.0)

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
# WebKitGTK shows its pages on a screen: one large enough for a window of
# 1400 x 1000 CSS pixels at a device scale of 2 and a tablet's 834 x 1194.
XVFB_SCREEN=3000x2600x24 source scripts/xvfb.sh
# The screen's own pointer in its corner, off every page: a window resized
# under it would take it for a mouse over the plot.
xdotool mousemove 0 0
trap 'stop; rm -f "$pidfile"; kill $xvfb_pid 2>/dev/null' EXIT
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
export WPE_LAUNCHER=$PWD/build-wpe/launcher
export NODE_PATH=$node_path
engine=${1:-}
# Each check a test of its own (node's test runner); every engine where none is named.
suite() { WEB_ENGINE=$engine node --test --test-reporter=spec "tests/web/$1.test.cjs"; }
status=0
# A site replaced while it is used: builds of its own, a server of its own.
if [ "$engine" != wpe ]; then
  { scripts/web-update-test.sh --prepare && suite update; } || status=1
  suite browser || status=1
fi
[ -n "$engine" ] && [ "$engine" != wpe ] || suite wpe || status=1
exit $status
