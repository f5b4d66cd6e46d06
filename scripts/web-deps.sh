#!/usr/bin/env bash
# Builds MPFR (on GMP's mini-gmp) and FreeType for WebAssembly from Debian's
# source packages (apt-get source; nothing is downloaded from anywhere else), once, into
# cache folders outside the build tree keyed by their versions, the
# compiler's and FreeType's module list; and cuts the carried faces down to
# the characters the page keeps (scripts/web/font-characters.txt), checked
# to draw each of them exactly as the full faces do. Prints the three
# prefixes (numbers; fonts; faces), separated by ';', on its last line.
# Usage: scripts/web-deps.sh   (VELKORA_CACHE: the cache folder, default ~/.cache/velkora)
set -euo pipefail
cd "$(dirname "$0")/.."

source scripts/source-packages.sh
version() { dpkg-query -W -f='${Version}' "$1" | sed 's/^[0-9]*://'; }
numbers_versions=$(source_versions numbers-sources)
read -r gmp mpfr <<< "$numbers_versions"   # in the job's order
freetype=$(source_versions font-sources)
emscripten=$(version emscripten)
modules=scripts/web/ftmodule.h
options_off=$PWD/scripts/web/ftoption-off.txt
modules_hash=$(cat "$modules" "$options_off" | sha256sum | cut -c1-12)
scripts/ensure-packages.sh web-faces
source scripts/liberation.sh
liberation_dir=$(liberation_dir)
liberation=$(liberation_version)
fonttools=$(version python3-fonttools)
cut_hash=$(cat scripts/web/font-characters.txt scripts/web/SameGlyphs.cpp | sha256sum | cut -c1-12)
cache=${VELKORA_CACHE:-$HOME/.cache/velkora}
numbers="$cache/web-deps/mini-gmp-${gmp}_mpfr-${mpfr}_emscripten-${emscripten}"
fonts="$cache/web-deps/freetype-${freetype}_modules-${modules_hash}_emscripten-${emscripten}"
faces="$cache/web-deps/liberation2-${liberation}_fonttools-${fonttools}_cut-${cut_hash}"
all="$numbers;$fonts;$faces"
complete() { [ -f "$numbers/.complete" ] && [ -f "$fonts/.complete" ] && [ -f "$faces/.complete" ]; }
if complete; then echo "$all"; exit 0; fi

# emcc's tools need Debian's node modules, which another node does not search.
export NODE_PATH=/usr/share/nodejs
jobs=$(nproc)
source scripts/cache-lock.sh
cache_lock "$cache/web-deps"
if complete; then echo "$all"; exit 0; fi
work=$(cache_work_dir "$cache/web-deps")
trap 'rm -rf "$work"' EXIT
# Installed into a stage of this build's own (the prefix's path inside it),
# then published to the prefix.
stage=$work/stage

# Only the sources of what is still missing (the faces need none).
source_jobs=()
[ -f "$numbers/.complete" ] || source_jobs+=(numbers-sources)
[ -f "$fonts/.complete" ] || source_jobs+=(font-sources)
[ ${#source_jobs[@]} -eq 0 ] || fetch_sources "$work" "${source_jobs[@]}"

if [ ! -f "$numbers/.complete" ]; then
prefix=$numbers
echo "== MPFR $mpfr on GMP $gmp's mini-gmp for WebAssembly (64-bit limbs)"
(
  # MPFR's arithmetic at 64 bits needs only a few of GMP's routines, which
  # the small one-file GMP does as well; the full GMP would add its size to
  # the page. One 64-bit limb holds a significand, as with the full GMP
  # (mini-gmp's limb is a long unless told otherwise, and a long has 32
  # bits here); programs that include mpfr.h see the same limb.
  cp -r "$work"/gmp-*/mini-gmp "$work/mini-gmp"
  sed -i 's/^#define MINI_GMP_LIMB_TYPE long$/#define MINI_GMP_LIMB_TYPE long long/' "$work/mini-gmp/mini-gmp.h"
  grep -q '^#define MINI_GMP_LIMB_TYPE long long$' "$work/mini-gmp/mini-gmp.h"
  cd "$work"/mpfr4-*/
  emconfigure ./configure --host=none --build=x86_64-pc-linux-gnu --disable-shared --enable-static \
    --with-mini-gmp="$work/mini-gmp" --prefix="$prefix" CFLAGS="-O2 -Dmp_limb_signed_t=__INT64_TYPE__" \
    > configure.log
  grep -q 'checking for GMP_NUMB_BITS... 64 bits' configure.log
  emmake make -j"$jobs" > make.log 2>&1
  emmake make install DESTDIR="$stage" > install.log 2>&1
  sed -i 's/^#define __MPFR_H$/&\n#define MPFR_USE_MINI_GMP 1\ntypedef long int gmp_randstate_t[1];/' \
    "$stage$prefix/include/mpfr.h"
  # mini-gmp is inside libmpfr.a: there is no GMP to link.
  sed -i 's/ -lgmp//' "$stage$prefix/lib/pkgconfig/mpfr.pc"
)

cache_publish "$stage$prefix" "$prefix"
fi

if [ ! -f "$fonts/.complete" ]; then
prefix=$fonts
mkdir -p "$stage$prefix/include/velkora"
cp "$modules" "$stage$prefix/include/velkora/ftmodule.h"
echo "== FreeType $freetype for WebAssembly (TrueType outlines only)"
(
  cd "$work"/freetype-*/
  # The installed headers keep the same options as the library.
  for option in $(grep -v '^#' "$options_off"); do
    grep -q "^#define $option\b" include/freetype/config/ftoption.h
    sed -i "s|^#define $option\b.*|/* & */|" include/freetype/config/ftoption.h
  done
  # FreeType's setjmp must be of the kind the program links with (its
  # exceptions, -fexceptions in CMakeLists.txt): where that link makes it the
  # wasm kind (emscripten 3.1.69 with -fwasm-exceptions), an object built
  # without it leaves emscripten_longjmp undefined. Where the link takes the
  # object as it is (3.1.6 of Debian 12; 3.1.69 with -fexceptions), nothing
  # changes.
  longjmp=""
  printf '#include <setjmp.h>\nstatic jmp_buf b;\nint main(void) { if (setjmp(b)) return 0; longjmp(b, 1); }\n' \
    > "$work/longjmp.c"
  if ! { emcc -O1 -c "$work/longjmp.c" -o "$work/longjmp.o" &&
         emcc -fexceptions "$work/longjmp.o" -o "$work/longjmp.js"; } > "$work/longjmp.log" 2>&1; then
    longjmp=-sSUPPORT_LONGJMP=wasm
  fi
  emcmake cmake -S . -B build-wasm -DCMAKE_BUILD_TYPE=MinSizeRel -DBUILD_SHARED_LIBS=OFF \
    "-DCMAKE_C_FLAGS=-DFT_CONFIG_MODULES_H=\"<velkora/ftmodule.h>\" -I$stage$prefix/include${longjmp:+ $longjmp}" \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DFT_DISABLE_ZLIB=TRUE -DFT_DISABLE_BZIP2=TRUE -DFT_DISABLE_PNG=TRUE \
    -DFT_DISABLE_HARFBUZZ=TRUE -DFT_DISABLE_BROTLI=TRUE > configure.log
  cmake --build build-wasm -j"$jobs" > make.log 2>&1
  DESTDIR="$stage" cmake --install build-wasm > install.log
)

# The JSON reader is headers only: the same ones, where the web build looks.
mkdir -p "$stage$prefix/share/cmake"
cp -r /usr/include/nlohmann "$stage$prefix/include/"
cp -r /usr/share/cmake/nlohmann_json "$stage$prefix/share/cmake/"

cache_publish "$stage$prefix" "$prefix"
fi

if [ ! -f "$faces/.complete" ]; then
prefix=$faces
echo "== Liberation Sans $liberation cut to the page's characters"
mkdir -p "$stage$prefix"
# The hinting and the legacy kerning table stay: the program's text renderer
# uses both. Glyph names are not needed to draw.
for style in Regular Bold; do
  /usr/bin/python3 -m fontTools.subset "$liberation_dir/LiberationSans-$style.ttf" \
    --unicodes="$(cat scripts/web/font-characters.txt)" --layout-features='*' --legacy-kern --no-glyph-names \
    --output-file="$stage$prefix/LiberationSans-$style.ttf" 2> "$work/subset-$style.log"
done
# Drawn by the FreeType just built, as the page draws them.
em++ -std=c++20 -O2 scripts/web/SameGlyphs.cpp -I"$fonts/include/freetype2" "$fonts/lib/libfreetype.a" \
  -sNODERAWFS=1 -sALLOW_MEMORY_GROWTH=1 -o "$work/same-glyphs.js"
for style in Regular Bold; do
  node --no-experimental-fetch "$work/same-glyphs.js" "$liberation_dir/LiberationSans-$style.ttf" \
    "$stage$prefix/LiberationSans-$style.ttf"
done
cache_publish "$stage$prefix" "$prefix"
fi

echo "$all"
