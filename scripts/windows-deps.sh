#!/usr/bin/env bash
# Builds FreeType for 64-bit Windows (MinGW-w64, static) from Debian's source
# package (apt-get source; nothing is downloaded from anywhere else), once,
# into a cache folder outside the build tree keyed by FreeType's version and
# the compiler's, beside the JSON reader's headers. Prints the install prefix
# on its last line.
# Usage: scripts/windows-deps.sh   (VELKORA_CACHE: the cache folder, default ~/.cache/velkora)
set -euo pipefail
cd "$(dirname "$0")/.."

source scripts/source-packages.sh
version() { dpkg-query -W -f='${Version}' "$1" | sed 's/^[0-9]*://'; }
freetype=$(source_versions font-sources)
compiler=$(version g++-mingw-w64-x86-64-posix)
cache=${VELKORA_CACHE:-$HOME/.cache/velkora}
prefix="$cache/windows-deps/freetype-${freetype}_mingw-${compiler}"
if [ -f "$prefix/.complete" ]; then echo "$prefix"; exit 0; fi

jobs=$(nproc)
source scripts/cache-lock.sh
cache_lock "$cache/windows-deps"
if [ -f "$prefix/.complete" ]; then echo "$prefix"; exit 0; fi
work=$(cache_work_dir "$cache/windows-deps")
trap 'rm -rf "$work"' EXIT
# Installed into a stage of this build's own (the prefix's path inside it),
# then published to the prefix.
stage=$work/stage

fetch_sources "$work" font-sources

echo "== FreeType $freetype for Windows (MinGW-w64 $compiler, static)" >&2
(
  cd "$work"/freetype-*/
  cmake -S . -B build-mingw -DCMAKE_TOOLCHAIN_FILE="$OLDPWD/cmake/toolchains/x86_64-w64-mingw32.cmake" \
    -DCMAKE_BUILD_TYPE=Release -DBUILD_SHARED_LIBS=OFF -DCMAKE_INSTALL_PREFIX="$prefix" \
    -DFT_DISABLE_ZLIB=TRUE -DFT_DISABLE_BZIP2=TRUE -DFT_DISABLE_PNG=TRUE \
    -DFT_DISABLE_HARFBUZZ=TRUE -DFT_DISABLE_BROTLI=TRUE > configure.log
  cmake --build build-mingw -j"$jobs" > make.log 2>&1
  DESTDIR="$stage" cmake --install build-mingw > install.log
) || { tail -n 30 "$work"/freetype-*/*.log >&2; echo "error: building FreeType failed" >&2; exit 1; }

# The JSON reader is headers only: the same ones, where the cross build looks.
mkdir -p "$stage$prefix/include" "$stage$prefix/share/cmake"
cp -r /usr/include/nlohmann "$stage$prefix/include/"
cp -r /usr/share/cmake/nlohmann_json "$stage$prefix/share/cmake/"

cache_publish "$stage$prefix" "$prefix"
echo "$prefix"
