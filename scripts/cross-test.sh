#!/usr/bin/env bash
# Proves the program on other platforms, from Debian 12 on x86-64:
#  (a) Linux on 64-bit ARM, where long double is not the x87 format: cross-
#      builds the program and its tests (software extended arithmetic), runs
#      the suite under qemu-user with the offscreen platform, packs an arm64
#      Debian package and runs the platform's checks on it;
#  (b) Windows: builds the program, its installer and the suites that need no
#      toolkit with MinGW-w64, runs the suites under Wine and tests the real
#      program and its installer under Wine (scripts/wine-test.sh).
# Installs what it needs itself (apt-get, as root).
# Usage: scripts/cross-test.sh [aarch64] [windows]   (default both; mingw is windows)
set -euo pipefail
cd "$(dirname "$0")/.."
parts=("$@")
[ ${#parts[@]} -gt 0 ] || parts=(aarch64 windows)
source scripts/packages.sh
jobs=$(nproc)

aarch64() {
  if ! dpkg --print-foreign-architectures | grep -qx arm64; then
    [ "$(id -u)" -eq 0 ] || { echo "error: adding the arm64 architecture needs root" >&2; exit 1; }
    dpkg --add-architecture arm64
    apt-get update -q
  fi
  scripts/ensure-packages.sh "${BUILD_PACKAGES[@]}" crossbuild-essential-arm64 qemu-user \
    qt6-base-dev:arm64 libgl-dev:arm64 libfontconfig-dev:arm64 libfreetype-dev:arm64 libgtest-dev:arm64 libmpfr-dev:arm64 \
    qt6-qpa-plugins:arm64 fonts-liberation2 fonts-dejavu-core dpkg-dev
  scripts/configure.sh build-aarch64 -DCMAKE_TOOLCHAIN_FILE=cmake/toolchains/aarch64-linux-gnu.cmake \
    -DCMAKE_BUILD_TYPE=Release -DVELKORA_BENCHMARKS=OFF
  grep -q '^VELKORA_SOFT_EXTENDED:BOOL=ON' build-aarch64/CMakeCache.txt ||
    { echo "error: the aarch64 build does not use the software arithmetic" >&2; exit 1; }
  cmake --build build-aarch64 -j"$jobs"
  echo "== aarch64: tests under qemu-user (the million-click soak is left out: too slow emulated)"
  (cd build-aarch64 && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j"$jobs" -LE soak --timeout 900)
  echo "== aarch64: Debian package"
  (cd build-aarch64 && cpack -G DEB -D CPACK_DEBIAN_PACKAGE_ARCHITECTURE=arm64 >/dev/null)
  deb=$(ls -t build-aarch64/velkora_*_arm64.deb | head -1)
  dpkg-deb --field "$deb" Package Version Architecture
  scripts/package-checks.sh "$deb"
}

windows() {
  echo "== Windows (MinGW-w64) under Wine"
  scripts/wine-test.sh
}

for part in "${parts[@]}"; do
  case $part in
    aarch64) aarch64 ;;
    windows|mingw) windows ;;
    *) echo "error: unknown part $part" >&2; exit 2 ;;
  esac
done
