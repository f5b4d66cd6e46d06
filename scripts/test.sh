#!/usr/bin/env bash
# Installs what is missing, builds and runs every test headless: in the normal
# build, in a build with AddressSanitizer and UndefinedBehaviorSanitizer, and
# in a build whose extended arithmetic is done in software (as on platforms
# without the x87 format), which the x87 hardware here checks bit for bit;
# then the Debian package with the platform's checks on it.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/packages.sh
scripts/ensure-packages.sh "${BUILD_PACKAGES[@]}" "${RUN_PACKAGES[@]}" "${TEST_PACKAGES[@]}"
scripts/build.sh

export QT_QPA_PLATFORM=offscreen
echo "== Tests"
(cd build && ctest --output-on-failure -j"$(nproc)" --timeout 600)

echo "== The platform core and the units without the toolkit"
scripts/check-layers.sh

echo "== Tests with AddressSanitizer and UndefinedBehaviorSanitizer"
CXX=clang++ scripts/configure.sh build-asan -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DVELKORA_SANITIZE=ON -DVELKORA_BENCHMARKS=OFF
cmake --build build-asan -j"$(nproc)"
(
  export ASAN_OPTIONS=detect_leaks=1:detect_stack_use_after_return=1
  export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
  export LSAN_OPTIONS=suppressions=$PWD/tests/sanitizers/lsan.supp:print_suppressions=0
  cd build-asan && ctest --output-on-failure -j"$(nproc)" --timeout 900
)

echo "== Tests with the extended arithmetic in software"
scripts/configure.sh build-soft -DCMAKE_BUILD_TYPE=Release -DVELKORA_SOFT_EXTENDED=ON
cmake --build build-soft -j"$(nproc)"
(cd build-soft && ctest --output-on-failure -j"$(nproc)" --timeout 600)

echo "== The Debian package, the platform's checks on it, installed and started"
scripts/package.sh

echo "== The browser version in Chromium, Firefox and WebKit, the phones in WPE WebKit"
scripts/web-test.sh

echo "== Two builds of the browser's dependencies at once"
tests/scripts/two-dependency-builds.sh
