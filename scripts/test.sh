#!/usr/bin/env bash
# Installs what is missing, builds and runs every test headless: in the normal
# build, in a build with AddressSanitizer and UndefinedBehaviorSanitizer, and
# in a build whose extended arithmetic is done in software (as on platforms
# without the x87 format), which the x87 hardware here checks bit for bit;
# then the Debian package with the platform's checks on it, and the browser
# version (ctest labels package and web). scripts/cross-test.sh runs the
# other platforms' suites and the release.
# Every package of the job ci is installed before the first build (cross-
# test.sh's too, so that it can follow), and the run fails if one changes
# before it ends (scripts/package-state.sh).
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/package-state.sh
source scripts/suites.sh
hold_packages ci
# The program's German texts and regional settings under test (LC_ALL=de_DE.UTF-8).
source scripts/locales.sh
scripts/build.sh
packages_built_with build
jobs=$(nproc)

echo "== Tests"
# (The other platforms' suites, and their fixtures, which a test that needs
# one sets up by itself.)
suites default -j"$jobs" -LE '^(web|wine|aarch64|debian13|package|release|fixture)$'

echo "== The platform core and the units without the toolkit"
scripts/check-layers.sh

echo "== Tests with AddressSanitizer and UndefinedBehaviorSanitizer"
scripts/configure.sh asan
cmake --build --preset asan -j"$jobs"
suites asan -j"$jobs"

echo "== Tests with the extended arithmetic in software"
scripts/configure.sh soft
cmake --build --preset soft -j"$jobs"
suites soft -j"$jobs"

echo "== The Debian package, and the browser version in Chromium, Firefox, WebKit and WPE WebKit"
suites default -j"$jobs" -L '^(package|web)$' -LE '^aarch64$'
