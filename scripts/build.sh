#!/usr/bin/env bash
# Configures (preset default) and builds into build/; incremental when run again.
# Usage: scripts/build.sh [TARGET...]   (default: everything)
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/ensure-packages.sh build
scripts/configure.sh default
targets=()
for target in "$@"; do targets+=(--target "$target"); done
cmake --build --preset default -j"$(nproc)" "${targets[@]}"
