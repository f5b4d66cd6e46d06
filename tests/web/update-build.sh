#!/usr/bin/env bash
# The second build of the site that the update checks
# (tests/web/update.test.cjs) replace the first with: A (build-web/site/) and
# B (build-web/update/site/) differ in script, WebAssembly and page. B is the
# same objects linked with another initial memory (a relink, kept in
# build-web/update/ until the program changes). Run after the site is built
# (the fixture site_update).
# Usage: tests/web/update-build.sh
set -euo pipefail
cd "$(dirname "$0")/../.."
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

