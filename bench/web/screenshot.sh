#!/usr/bin/env bash
# Retakes the browser screenshots in README (after scripts/web.sh --no-serve):
# a desktop's window, a phone upright and a tablet upright.
set -euo pipefail
cd "$(dirname "$0")/../.."
port=$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
python3 -m http.server "$port" --bind 127.0.0.1 --directory build-web/site >/dev/null 2>&1 &
server=$!
trap 'kill $server' EXIT
sleep 0.5
export NODE_PATH="${VELKORA_CACHE:-$HOME/.cache/velkora}/node/puppeteer-core-24.43.1/node_modules"
node bench/web/screenshot.cjs "http://127.0.0.1:$port/" docs/screenshot-web.png
node bench/web/screenshot.cjs "http://127.0.0.1:$port/" docs/screenshot-web-phone.png 390x664@3
node bench/web/screenshot.cjs "http://127.0.0.1:$port/" docs/screenshot-web-tablet.png 768x960@2
