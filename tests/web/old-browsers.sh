#!/usr/bin/env bash
# tests/web/old-browsers.test.cjs in the browser OLD_BROWSER names: an old
# Chromium from the cache (scripts/old-chromium.sh), or the stand-ins in
# today's Chromium.
set -euo pipefail
cd "$(dirname "$0")/../.."
case $OLD_BROWSER in
  chromium*)
    { read -r OLD_CHROMIUM; read -r OLD_PUPPETEER; } < <(scripts/old-chromium.sh "${OLD_BROWSER#chromium}")
    export OLD_CHROMIUM OLD_PUPPETEER ;;
esac
exec node --test --test-reporter=tap tests/web/old-browsers.test.cjs
