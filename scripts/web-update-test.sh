#!/usr/bin/env bash
# A site updated while it is used (tests/web/update.test.cjs): two real
# builds of the site, A (build-web/site/) and B (build-web/update/site/),
# whose script, WebAssembly and page differ, served by a plain server that
# says nothing of caching. B is the same objects linked with another initial
# memory (a relink, kept in build-web/update/ until the program changes).
# Run by web-test.sh after the site is built, with DISPLAY set for WebKit.
# --prepare makes B and runs nothing; otherwise the checks follow, in one
# engine or in all three.
# Usage: scripts/web-update-test.sh --prepare | [chromium|firefox|webkit]
set -euo pipefail
cd "$(dirname "$0")/.."
out=build-web/update
link=build-web/src/platform/web/CMakeFiles/velkora.dir/link.txt
mkdir -p "$out/program" "$out/site"
if [ ! -e "$out/program/velkora.wasm" ] || [ build-web/program/velkora.wasm -nt "$out/program/velkora.wasm" ] ||
   [ "$link" -nt "$out/program/velkora.wasm" ]; then
  # The build's own link line, with 32 MiB of memory at the start for A's 16.
  command=$(sed "s| -o [^ ]*velkora.js | -o $PWD/$out/program/velkora.js |" "$link")
  (cd build-web/src/platform/web && NODE_PATH=/usr/share/nodejs eval "$command -sINITIAL_MEMORY=33554432")
fi
find "$out/site" -mindepth 1 -delete
for f in build-web/site/*; do
  case "$(basename "$f")" in velkora.*.js|velkora.*.wasm|index.html|sw.js) ;; *) cp "$f" "$out/site/" ;; esac
done
python3 src/platform/web/Site.py "$out/program/velkora.js" "$out/program/velkora.wasm" \
  src/platform/web/site/index.html src/platform/web/site/start.js src/platform/web/site/sw.js.in "$out/site"

[ "${1:-}" = --prepare ] && exit 0

node_path=$(scripts/node-modules.sh puppeteer-core@24.43.1 selenium-webdriver@4.46.0)
SITE_A=$PWD/build-web/site SITE_B=$PWD/$out/site SINGLE_FILE=$PWD/build-web/velkora.html NODE_PATH="$node_path" \
  WEB_ENGINE="${1:-}" node --test --test-reporter=tap tests/web/update.test.cjs
