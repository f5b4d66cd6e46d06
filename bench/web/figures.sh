#!/usr/bin/env bash
# The browser version's figures: transfer size of the site (gzip and brotli),
# and what bench/web/figures.cjs measures in Chromium and Firefox (its
# environment: LOADS, RETURNS, LOADS_ONLY), and in WebKit on a virtual X server.
# Usage: bench/web/figures.sh [BUILD]   (BUILD: a browser build's folder, by
# default build-web, after scripts/web-test.sh has built everything)
set -euo pipefail
cd "$(dirname "$0")/../.."
scripts/ensure-packages.sh web-figures
build=${1:-build-web}
site=$build/site
raw=0; gz=0; br=0
for f in $(find "$site" -type f | sort); do
  raw=$((raw + $(stat -c %s "$f"))); gz=$((gz + $(gzip -9 -c "$f" | wc -c))); br=$((br + $(brotli -c -q 11 "$f" | wc -c)))
done
echo "site: $(find "$site" -type f | wc -l) files, $((raw / 1024)) KB raw, $((gz / 1024)) KB gzip -9, $((br / 1024)) KB brotli -11"
mkdir -p "$build/bench" && cp bench/web/bare.html bench/web/floor.html bench/web/frame.html "$build/bench/"
port=$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
python3 -m http.server "$port" --bind 127.0.0.1 --directory "$build" >/dev/null 2>&1 &
server=$!
source scripts/xvfb.sh
trap 'kill $server $xvfb_pid' EXIT
sleep 0.5
BASE_URL="http://127.0.0.1:$port/" NODE_PATH="$(scripts/node-modules.sh puppeteer-core@24.43.1 selenium-webdriver@4.46.0)" \
  node bench/web/figures.cjs
