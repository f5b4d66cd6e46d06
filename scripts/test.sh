#!/usr/bin/env bash
# Installs what is missing, builds and runs every test headless: in the normal
# build, in a build with AddressSanitizer and UndefinedBehaviorSanitizer, and
# in a build whose extended arithmetic is done in software (as on platforms
# without the x87 format), which the x87 hardware here checks bit for bit;
# then the Debian package with the platform's checks on it.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/ensure-packages.sh build run test
scripts/build.sh

export QT_QPA_PLATFORM=offscreen
echo "== Tests"
ctest --preset default -j"$(nproc)"

echo "== The platform core and the units without the toolkit"
scripts/check-layers.sh

echo "== Tests with AddressSanitizer and UndefinedBehaviorSanitizer"
scripts/configure.sh asan
cmake --build --preset asan -j"$(nproc)"
ctest --preset asan -j"$(nproc)"

echo "== Tests with the extended arithmetic in software"
scripts/configure.sh soft
cmake --build --preset soft -j"$(nproc)"
ctest --preset soft -j"$(nproc)"

echo "== The Debian package, the platform's checks on it, installed and started"
scripts/package.sh

echo "== The browser version in Chromium, Firefox and WebKit, the phones in WPE WebKit"
scripts/web-test.sh

echo "== Two builds of the browser's dependencies at once"
tests/scripts/two-dependency-builds.sh
