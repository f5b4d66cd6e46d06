#!/usr/bin/env bash
# Cross-builds the program for Linux on 64-bit ARM into build-aarch64/ (the
# extended arithmetic in software: long double is not the x87 format there)
# and packs it as build-aarch64/velkora_<version>_arm64.deb. Installs what
# is missing (apt-get, as root; the arm64 architecture is added when absent).
# Usage: scripts/aarch64.sh
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/ensure-packages.sh build aarch64
scripts/configure.sh aarch64
grep -q '^VELKORA_SOFT_EXTENDED:BOOL=ON' build-aarch64/CMakeCache.txt ||
  { echo "error: the aarch64 build does not use the software arithmetic" >&2; exit 1; }
cmake --build --preset aarch64 -j"$(nproc)"
(cd build-aarch64 && cpack -G DEB -D CPACK_DEBIAN_PACKAGE_ARCHITECTURE=arm64 >/dev/null)
dpkg-deb --field "$(ls -t build-aarch64/velkora_*_arm64.deb | head -1)" Package Version Architecture
