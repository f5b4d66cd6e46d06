#!/usr/bin/env bash
# Fuzzes with libFuzzer (clang, ASan and UBSan), both targets side by side:
#   number_fuzz   the number input and number text
#   drawing_fuzz  sequences of drawing calls on a clipped surface
# Usage: scripts/fuzz.sh [SECONDS | -runs=N] [TARGET...]   (default 60 s, both)
# A finding stops its target and is left in fuzz/artifacts/.
set -euo pipefail
cd "$(dirname "$0")/.."
limit=${1:--max_total_time=60}
[[ $limit == -runs=* ]] || limit=-max_total_time=$limit
shift || true
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(number_fuzz drawing_fuzz)

scripts/ensure-packages.sh build run fuzz

flags=(-std=c++20 -O1 -g -ffp-contract=off -fPIC -fsanitize=fuzzer,address,undefined
       -fno-sanitize-recover=undefined -Isrc/numerics -Isrc/platform -Itests)
number_sources=(fuzz/NumberFuzz.cpp src/numerics/NumberInput.cpp src/numerics/NumberText.cpp
                src/numerics/PowersOfTen.cpp)
drawing_sources=(fuzz/DrawingFuzz.cpp src/platform/TCanvas.cpp src/platform/Raster.cpp
                 src/platform/TextRenderer.cpp src/platform/TFont.cpp src/platform/FontFaces.cpp
                 src/platform/Utf8.cpp build-fuzz/LiberationSansRegular.cpp build-fuzz/LiberationSansBold.cpp)

# Rebuilds a target when any of its sources or the shared headers changed.
build() {
  local target=$1; shift
  local sources=("$@")
  if [ ! -x "build-fuzz/$target" ] ||
     [ -n "$(find "${sources[@]}" src/numerics/*.h src/platform/*.h tests/DrawingWatch.h tests/CanvasImage.h -newer "build-fuzz/$target")" ]; then
    # shellcheck disable=SC2046
    clang++ "${flags[@]}" "${sources[@]}" $(pkg-config --cflags --libs Qt6Gui freetype2) -o "build-fuzz/$target"
  fi
}

mkdir -p build-fuzz fuzz/artifacts
# The font files the text renderer carries, as the build embeds them.
source scripts/liberation.sh
liberation_dir=$(liberation_dir)
for style in Regular Bold; do
  cmake -DINPUT="$liberation_dir/LiberationSans-$style.ttf" \
        -DOUTPUT=build-fuzz/LiberationSans$style.cpp -DSYMBOL=kLiberationSans$style -P cmake/EmbedFile.cmake
done
for target in "${targets[@]}"; do
  mkdir -p "fuzz/corpus/$target"
  case $target in
    number_fuzz)
      build number_fuzz "${number_sources[@]}"
      # Seeded with the reference texts (comma as separator: first byte odd).
      if [ -z "$(ls -A fuzz/corpus/number_fuzz)" ]; then
        n=0
        while IFS=$'\t' read -r text _; do
          printf '\x01%s' "$text" > "fuzz/corpus/number_fuzz/seed$n"; n=$((n + 1))
        done < tests/data/number_input.tsv
      fi ;;
    drawing_fuzz) build drawing_fuzz "${drawing_sources[@]}" ;;
    *) echo "error: unknown target $target" >&2; exit 2 ;;
  esac
done

pids=()
for target in "${targets[@]}"; do
  "build-fuzz/$target" "$limit" -max_len=4096 -print_final_stats=1 \
    -artifact_prefix="fuzz/artifacts/$target-" "fuzz/corpus/$target" > "build-fuzz/$target.log" 2>&1 &
  pids+=($!)
done
status=0
for i in "${!targets[@]}"; do
  wait "${pids[$i]}" || status=1
  echo "== ${targets[$i]}"
  grep -E '^stat::number_of_executed_units|^stat::average_exec_per_sec|ERROR|SUMMARY|Test unit written' \
    "build-fuzz/${targets[$i]}.log" || true
done
exit $status
