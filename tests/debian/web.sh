#!/usr/bin/env bash
# The browser version built inside a fresh Debian 13 with its emscripten
# (tests/debian/by-hand.sh trixie web, which runs the numeric core's
# WebAssembly tests under node there), then that site in Chromium here: the
# default orbit and the typed orbits, their plot's pixels against the
# desktop program's built here (PLOT_REFERENCE).
# Usage: tests/debian/web.sh   (DISPLAY, PLOT_REFERENCE, INPUT_REFERENCE as CTest sets them)
set -euo pipefail
cd "$(dirname "$0")/../.."
tests/debian/by-hand.sh trixie web
NODE_PATH=$(scripts/node-modules.sh $(grep -v "^#" tests/web/modules.list) | tail -1)
out=$(mktemp -d)
python3 tests/web/serve.py build/trixie-web/site > "$out/server" 2> "$out/server.log" &
server=$!
trap 'kill $server 2>/dev/null; rm -rf "$out"' EXIT
for _ in $(seq 100); do [ -s "$out/server" ] && break; sleep 0.1; done
[ -s "$out/server" ] || { echo "error: the web server did not start: $(cat "$out/server.log")" >&2; exit 1; }
site=build/trixie-web
SITE_URL=http://127.0.0.1:$(head -1 "$out/server")/ SINGLE_FILE_URL=file://$PWD/$site/velkora.html \
  SITE_FILE_URL=file://$PWD/$site/site/index.html ARTIFACTS=$PWD/$site/artifacts NODE_PATH=$NODE_PATH WEB_ENGINE=chromium \
  node --test --test-reporter=tap --test-name-pattern="typed orbits|the default orbit" tests/web/browser.test.cjs | tee "$out/tap"
# The pattern must have found them: the default orbit on the site and in the
# one file, and the six typed orbits.
passed=$(sed -n 's/^# pass //p' "$out/tap")
[ "$passed" = 8 ] || { echo "FAILED: $passed of the 8 checks of the plot passed" >&2; exit 1; }
echo "ok: the site built on Debian 13 draws the plot as the desktop program built here"
