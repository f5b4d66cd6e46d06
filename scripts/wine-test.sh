#!/usr/bin/env bash
# The Windows program under Wine (ctest -L wine; the parts are in
# tests/win32/suite.sh): the suites that need no toolkit, the real program
# moved with xdotool and read from outside, its per-user installer's round
# and its MSI's, each in a fresh prefix. Installs what it needs itself
# (apt-get, as root). Work and pictures of failed comparisons land in
# build-wine/.
# Usage: scripts/wine-test.sh [CASE...]   (default: all; with cases only the
#        program's, by the names in tests/win32/checks.py)
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/build.sh
if [ $# -gt 0 ]; then
  VELKORA_WINE_CASES="$*" exec ctest --preset default -R '^wine_program$'
fi
exec ctest --preset default -L '^wine$' -j"$(nproc)"
