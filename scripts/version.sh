#!/usr/bin/env bash
# Prints the program's version: CMake's project(VERSION), its one source,
# which the builds pass on as PROJECT_VERSION.
set -euo pipefail
cd "$(dirname "$0")/.."
version=$(sed -n 's/^project(Velkora VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
[ -n "$version" ] || { echo "error: no project(Velkora VERSION ...) in CMakeLists.txt" >&2; exit 1; }
echo "$version"
