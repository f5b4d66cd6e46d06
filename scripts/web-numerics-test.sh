#!/usr/bin/env bash
# The numeric core's tests compiled to WebAssembly against the browser
# build's MPFR (the one in the cache, as scripts/web.sh uses it) and run
# under node: the arithmetic, the number text and input of the page's
# program, checked against the x87 results in tests/data.
# Usage: scripts/web-numerics-test.sh
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/ensure-packages.sh web web-numerics-test
prefixes=$(scripts/web-deps.sh | tail -1)
export VELKORA_WEB_NUMBERS=${prefixes%%;*}
dir=build-web-numerics
[ "$(cat "$dir/deps" 2>/dev/null)" = "$VELKORA_WEB_NUMBERS" ] || rm -f "$dir/Makefile"
scripts/configure.sh web-numerics
echo "$VELKORA_WEB_NUMBERS" > "$dir/deps"
cmake --build --preset web-numerics -j"$(nproc)"
node --no-experimental-fetch "$dir/tests/numerics_tests.js"
