#!/usr/bin/env bash
# The browser version (ctest -L web; the fixtures in tests/suites/): in
# headless Chromium and Firefox ESR (Debian's) driven by puppeteer-core, in
# WebKit (Debian's WebKitGTK, Safari's engine, over WebDriver on a virtual X
# server), the site replaced while it is used in each of them, and the
# phones and small tablets by touch in WPE WebKit through our own launcher
# (tests/web/wpe/launcher.c). Builds the site, serves it on 127.0.0.1, opens
# the one file from disk, and compares with the desktop build's plot and
# window (build/). Installs what it needs itself (apt-get, as root).
# Usage: scripts/web-test.sh [chromium|firefox|webkit|wpe]
set -euo pipefail
cd "$(dirname "$0")/.."
# The desktop build gives the references it compares with.
scripts/build.sh
case ${1:-} in
  "") exec ctest --preset default -L '^web$' -j"$(nproc)" ;;
  chromium|firefox|webkit) exec ctest --preset default -R "^web_(update_)?$1\$" -j"$(nproc)" ;;
  wpe) exec ctest --preset default -R '^web_wpe$' ;;
  *) echo "usage: scripts/web-test.sh [chromium|firefox|webkit|wpe]" >&2; exit 2 ;;
esac
