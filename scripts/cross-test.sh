#!/usr/bin/env bash
# Proves the program on other platforms, from Debian 12 on x86-64:
#  (a) Linux on 64-bit ARM, where long double is not the x87 format: cross-
#      builds the program and its tests (software extended arithmetic), runs
#      the suite under qemu-user with the offscreen platform, packs an arm64
#      Debian package and runs the platform's checks on it;
#  (b) Windows: builds the program, its installers and the suites that need no
#      toolkit with MinGW-w64, runs the suites under Wine and tests the real
#      program, its per-user installer and its MSI under Wine
#      (tests/win32/suite.sh);
#  (c) Debian 13: the tree built in a minimal Debian 13 beside this system
#      (scripts/debian-chroot.sh), no warning from its own sources allowed,
#      and the desktop suites run there; the package built here installed by
#      apt on bare Debian 12 and 13, its window the same on both;
#  (d) the release: every artefact into dist/ from the builds above and
#      scripts/test.sh's, signed and checked, then built once more from a
#      clone elsewhere and compared byte for byte (tests/scripts/release-test.sh).
# Each part is a ctest label of the default build (tests/suites/). Installs
# every package of the job ci first (apt-get, as root), and fails if one
# changes before it ends (scripts/package-state.sh).
# Usage: scripts/cross-test.sh [aarch64] [windows] [debian13] [release]   (default all four; mingw is windows)
set -euo pipefail
cd "$(dirname "$0")/.."
parts=("$@")
[ ${#parts[@]} -gt 0 ] || parts=(aarch64 windows debian13 release)
jobs=$(nproc)
source scripts/package-state.sh
source scripts/suites.sh
hold_packages ci
scripts/build.sh
packages_built_with build

aarch64() {
  echo "== aarch64: tests under qemu-user (the million-click soak is left out: too slow emulated), its package"
  suites default -j"$jobs" -L '^aarch64$'
}

windows() {
  echo "== Windows (MinGW-w64) under Wine"
  suites default -j"$jobs" -L '^wine$'
}

debian13() {
  echo "== Debian 13: built and the desktop suites run there; the package on bare Debian 12 and 13"
  suites default -j"$jobs" -L '^debian13$'
}

release() {
  echo "== Release: signed, its bills of materials checked, built again elsewhere and compared"
  suites default -L '^release$'
}

for part in "${parts[@]}"; do
  case $part in
    aarch64) aarch64 ;;
    windows|mingw) windows ;;
    debian13) debian13 ;;
    release) release ;;
    *) echo "error: unknown part $part" >&2; exit 2 ;;
  esac
done
