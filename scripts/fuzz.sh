#!/usr/bin/env bash
# Fuzzes the number input and number text with libFuzzer (clang, ASan, UBSan).
# Usage: scripts/fuzz.sh [SECONDS]   (default 60)
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
scripts/ensure-packages.sh clang libclang-rt-dev

mkdir -p build-fuzz fuzz/corpus fuzz/artifacts
sources=(fuzz/NumberFuzz.cpp src/platform/NumberInput.cpp src/platform/NumberText.cpp
         src/platform/PowersOfTen.cpp)
if [ ! -x build-fuzz/number_fuzz ] || [ -n "$(find "${sources[@]}" src/platform/*.h -newer build-fuzz/number_fuzz)" ]; then
  clang++ -std=c++20 -O1 -g -ffp-contract=off -fsanitize=fuzzer,address,undefined \
    -fno-sanitize-recover=undefined -Isrc/platform "${sources[@]}" -o build-fuzz/number_fuzz
fi
# Seed with the reference texts (comma as separator: first byte odd).
if [ -z "$(ls -A fuzz/corpus)" ]; then
  n=0
  while IFS=$'\t' read -r text _; do
    printf '\x01%s' "$text" > "fuzz/corpus/seed$n"; n=$((n + 1))
  done < tests/data/number_input.tsv
fi
build-fuzz/number_fuzz -max_total_time="$seconds" -max_len=4096 \
  -artifact_prefix=fuzz/artifacts/ fuzz/corpus
