#!/usr/bin/env bash
# Installs what is missing, builds and runs every test headless: once in the
# normal build, once built with AddressSanitizer and UndefinedBehaviorSanitizer.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/packages.sh
scripts/ensure-packages.sh "${BUILD_PACKAGES[@]}" "${RUN_PACKAGES[@]}" "${TEST_PACKAGES[@]}"
scripts/build.sh

export QT_QPA_PLATFORM=offscreen
echo "== Tests"
(cd build && ctest --output-on-failure -j"$(nproc)" --timeout 600)

echo "== Tests with AddressSanitizer and UndefinedBehaviorSanitizer"
CXX=clang++ scripts/configure.sh build-asan -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DVELKORA_SANITIZE=ON -DVELKORA_BENCHMARKS=OFF
cmake --build build-asan -j"$(nproc)"
export ASAN_OPTIONS=detect_leaks=1:detect_stack_use_after_return=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export LSAN_OPTIONS=suppressions=$PWD/tests/sanitizers/lsan.supp:print_suppressions=0
(cd build-asan && ctest --output-on-failure -j"$(nproc)" --timeout 900)
