#!/usr/bin/env bash
# What the hardening (cmake/Hardening.cmake) costs, side by side in one run:
# the hardened program of build/ against the same sources built without it
# (preset unhardened) in build-unhardened/, taking turns, on
#  - one click on "Iteriere" through the real handler and the window's
#    creation with FormCreate (window_bench, CPU time), and
#  - the start to the drawn plot (startup_probe on a virtual X server).
# Prints the medians of ROUNDS turns each and their ratio.
# Usage: bench/hardening.sh [ROUNDS]   (default 7)
set -euo pipefail
cd "$(dirname "$0")/.."
rounds=${1:-7}
scripts/ensure-packages.sh build run hardening-figures
scripts/build.sh velkora window_bench startup_probe minimal_window >/dev/null
scripts/configure.sh unhardened >/dev/null
cmake --build --preset unhardened -j"$(nproc)" >/dev/null
grep -q -- -fstack-protector-strong build/CMakeFiles/velkora.dir/flags.make ||
  { echo "error: build/ is not hardened" >&2; exit 1; }

source scripts/xvfb.sh
export LC_ALL=${LC_ALL:-de_DE.UTF-8}
# Every turn's figures, kept for a second look.
results=build-unhardened/hardening-figures.txt
: > "$results"

# One turn of a build: "NAME BUILD VALUE" lines.
turn() {
  local dir=$1
  QT_QPA_PLATFORM=offscreen "$dir/bench/window_bench" --benchmark_format=csv \
    --benchmark_filter='^BM_(IteriereClick|FormCreation)$' --benchmark_min_time=1 2>/dev/null |
    awk -F, -v build="$dir" '$1 ~ /^"BM_/ { gsub(/"/, "", $1); print $1, build, $4, $5 }'
  build/bench/startup_probe 5 "$dir/velkora" build/bench/minimal_window |
    awk -v build="$dir" '/^median time to the drawn plot/ { sub(/;.*/, ""); v = $(NF - 1); sub(/,/, ".", v); print "start", build, v, "ms" }'
}

for round in $(seq "$rounds"); do
  if [ $((round % 2)) -eq 1 ]; then order=(build build-unhardened); else order=(build-unhardened build); fi
  for dir in "${order[@]}"; do turn "$dir" >> "$results"; done
  echo "round $round of $rounds done" >&2
done

python3 - "$results" <<'EOF'
import statistics, sys
values, units = {}, {}
for line in open(sys.argv[1]):
    name, build, value, unit = line.split()
    if unit == 'ns':
        value, unit = float(value) / 1000, 'µs'
    values.setdefault((name, build), []).append(float(value))
    units[name] = unit
labels = {'BM_IteriereClick': 'one click on "Iteriere" through the handler',
          'BM_FormCreation': 'building the window, FormCreate included',
          'start': 'start to the drawn plot (startup_probe)'}
print(f'{"what":46} {"hardened":>12} {"unhardened":>12}  ratio  (medians of {len(values[("start", "build")])})')
for name, label in labels.items():
    hard = statistics.median(values[(name, 'build')])
    plain = statistics.median(values[(name, 'build-unhardened')])
    spread = lambda xs: f'{min(xs):.4g}–{max(xs):.4g}'
    print(f'{label:46} {hard:9.4g} {units[name]:2} {plain:9.4g} {units[name]:2}  {hard / plain:.3f}'
          f'   (turns: {spread(values[(name, "build")])} against {spread(values[(name, "build-unhardened")])})')
EOF
