#!/usr/bin/env bash
# The numeric core's tests compiled to WebAssembly against the browser
# build's MPFR (the one in the cache, as scripts/web.sh uses it) and run
# under node: the arithmetic, the number text and input of the page's
# program, checked against the x87 results in tests/data.
# Usage: scripts/web-numerics-test.sh
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/packages.sh
scripts/ensure-packages.sh "${WEB_PACKAGES[@]}" libgtest-dev
prefixes=$(scripts/web-deps.sh | tail -1)
numbers=${prefixes%%;*}

export NODE_PATH=/usr/share/nodejs
export PKG_CONFIG_LIBDIR="$numbers/lib/pkgconfig"
dir=build-web-numerics
[ "$(cat "$dir/deps" 2>/dev/null)" = "$numbers" ] || rm -f "$dir/Makefile"
# Files are the machine's own under node; node's fetch is kept from loading
# the WebAssembly (emcc's loader would hand it a path).
scripts/configure.sh "$dir" -DCMAKE_TOOLCHAIN_FILE=/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake \
  -DCMAKE_BUILD_TYPE=Release -DVELKORA_NUMERICS_ONLY=ON -DVELKORA_BENCHMARKS=OFF \
  -DVELKORA_GTEST_SOURCE=/usr/src/googletest -Dgtest_disable_pthreads=ON \
  -DCMAKE_FIND_ROOT_PATH="$numbers" -DCMAKE_PREFIX_PATH="$numbers" \
  "-DCMAKE_EXE_LINKER_FLAGS=-sNODERAWFS=1 -sALLOW_MEMORY_GROWTH=1 -sENVIRONMENT=node" \
  "-DCMAKE_CROSSCOMPILING_EMULATOR=node;--no-experimental-fetch"
echo "$numbers" > "$dir/deps"
cmake --build "$dir" -j"$(nproc)" --target numerics_tests
node --no-experimental-fetch "$dir/tests/numerics_tests.js"
