#!/usr/bin/env bash
# Installs what is missing, builds and runs every test headless: in the normal
# build, in a build with AddressSanitizer and UndefinedBehaviorSanitizer, and
# in a build whose extended arithmetic is done in software (as on platforms
# without the x87 format), which the x87 hardware here checks bit for bit;
# then the Debian package with the platform's checks on it, and the browser
# version (ctest labels package and web). scripts/cross-test.sh runs the
# other platforms' suites and the release.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/ensure-packages.sh build run test
scripts/build.sh
jobs=$(nproc)

echo "== Tests"
# (The other platforms' suites, and their fixtures, which a test that needs
# one sets up by itself.)
ctest --preset default -j"$jobs" -LE '^(web|wine|aarch64|package|release|fixture)$'

echo "== The platform core and the units without the toolkit"
scripts/check-layers.sh

echo "== Tests with AddressSanitizer and UndefinedBehaviorSanitizer"
scripts/configure.sh asan
cmake --build --preset asan -j"$jobs"
ctest --preset asan -j"$jobs"

echo "== Tests with the extended arithmetic in software"
scripts/configure.sh soft
cmake --build --preset soft -j"$jobs"
ctest --preset soft -j"$jobs"

echo "== The Debian package, and the browser version in Chromium, Firefox, WebKit and WPE WebKit"
# A browser suite that fails runs once more, its first run kept in the log:
# WebKitGTK under automation now and then leaves a page unanswering for half
# a minute on a busy machine (see docs/testing.md); a fault of the program
# fails both runs.
ctest --preset default -j"$jobs" -L '^(package|web)$' -LE '^aarch64$' --repeat until-pass:2
