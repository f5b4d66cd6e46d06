#!/usr/bin/env bash
# Builds the browser version into build-web/site/ (static files any web server
# can host) and build-web/velkora.html (the same program as one file that
# opens from disk), and serves the site at http://127.0.0.1:8080. Installs what is missing
# (apt-get, as root); GMP, MPFR and FreeType are built for WebAssembly from
# Debian's sources once and kept in a cache outside the tree.
# The build is for size (MinSizeRel): the page is fetched by every visitor.
# Usage: scripts/web.sh [--no-serve]
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/ensure-packages.sh web
prefixes=$(scripts/web-deps.sh | tail -1)
# The libraries come from the cache; the preset web takes their prefixes.
IFS=';' read -r VELKORA_WEB_NUMBERS VELKORA_WEB_FONTS VELKORA_WEB_FACES <<< "$prefixes"
export VELKORA_WEB_NUMBERS VELKORA_WEB_FONTS VELKORA_WEB_FACES
# A build configured against other libraries is configured afresh.
[ "$(cat build-web/deps 2>/dev/null)" = "$prefixes" ] || rm -f build-web/Makefile
scripts/configure.sh web
echo "$prefixes" > build-web/deps
cmake --build --preset web -j"$(nproc)"
# Sizes as gzip -9: all the site's files (a first visit fetches every one, the
# service worker keeping them) against the one file.
gzipped() { gzip -9 -c "$1" | wc -c; }
site=0
for f in build-web/site/*; do site=$((site + $(gzipped "$f"))); done
one=$(gzipped build-web/velkora.html)
echo "site: build-web/site/ ($((site / 1024)) KB gzip)"
echo "one file: build-web/velkora.html ($(($(stat -c %s build-web/velkora.html) / 1024)) KB, $((one / 1024)) KB gzip," \
  "$(awk "BEGIN { printf \"%.2f\", $one / $site }") x the site)"

[ "${1:-}" = "--no-serve" ] && exit 0
echo "serving http://127.0.0.1:8080 (Ctrl+C ends)"
exec python3 -m http.server 8080 --bind 127.0.0.1 --directory build-web/site
