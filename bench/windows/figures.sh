#!/usr/bin/env bash
# The Windows build's figures, side by side in one run, printed as a table:
#  - the sizes of the exe, the zip and the installer;
#  - start to the drawn plot under Wine against a bare Win32 window of the
#    same client area (a kept wineserver, alternating starts; medians, the
#    fastest start of each, and the processor time of the program's process);
#  - one click on "Iteriere" through the handler: the same timing program
#    built with MinGW-w64 and run under Wine against built with g++ and run
#    natively, both -O2 over the same core sources (medians and best rounds).
# Usage: bench/windows/figures.sh [STARTS]   (default 31 of each)
# Needs build-windows/Velkora.exe and its packages (scripts/windows.sh).
set -euo pipefail
cd "$(dirname "$0")/../.."
starts=${1:-31}
scripts/ensure-packages.sh windows-figures
out=build-windows/bench
version=$(scripts/version.sh)
exe=build-windows/Velkora.exe
zip_file=build-windows/Velkora-$version-windows-x64.zip
setup_file=build-windows/Velkora-$version-setup.exe
for file in "$exe" "$zip_file" "$setup_file"; do
  [ -f "$file" ] || { echo "error: $file not found (scripts/windows.sh makes it)" >&2; exit 1; }
done
mkdir -p "$out"

echo "== building the yardstick, the screen watcher and the click timing (Linux and MinGW-w64)" >&2
x86_64-w64-mingw32-g++-posix -std=c++20 -O2 -municode -mwindows -static -s bench/windows/BareWindow.cpp \
  -o "$out/BareWindow.exe"
g++ -std=c++20 -O2 bench/windows/WineStartProbe.cpp -lxcb -o "$out/wine_start_probe"

# The core and the units without a toolkit, -O2 for both compilers.
deps=$(scripts/windows-deps.sh | tail -1)
export VELKORA_WINDOWS_PREFIX=$deps
for preset in bench-core-linux bench-core-mingw; do
  scripts/configure.sh $preset >/dev/null
  cmake --build --preset $preset -j2 >/dev/null
done
flags=(-std=c++20 -O2 -ffp-contract=off -fno-fast-math -Isrc -Isrc/platform -Isrc/numerics -Itests
       bench/windows/ClickTiming.cpp tests/RecordingBackend.cpp)
core_libraries() { echo "$1/libvelkora_units.a $1/libvelkora_platform.a $1/libvelkora_numerics.a"; }
# shellcheck disable=SC2046
g++ "${flags[@]}" $(core_libraries "$out/core-linux") $(pkg-config --libs freetype2) -o "$out/click_timing"
# shellcheck disable=SC2046
x86_64-w64-mingw32-g++-posix "${flags[@]}" -static $(core_libraries "$out/core-mingw") "$deps/lib/libfreetype.a" \
  -o "$out/click_timing.exe"

# Other work on a shared machine should not decide the figures: from here on
# everything measured (X server, Wine, the programs) runs before it, where
# that is allowed.
renice -n -10 -p $$ >/dev/null 2>&1 || true
source scripts/xvfb.sh
source scripts/windows-package-check.sh
use_wine_prefix build-windows/wine-package
# Both programs start against the same running server, as a second program
# of a session would.
wineserver -p
trap 'wineserver -k 2>/dev/null || true; kill $xvfb_pid 2>/dev/null || true' EXIT

echo "== start to the drawn frame under Wine, $starts starts of each, alternating" >&2
"$out/wine_start_probe" "$starts" "$exe" "$out/BareWindow.exe" | tee "$out/starts.txt" >&2

echo "== one click on Iteriere: Linux and Wine, seven runs each, alternating" >&2
click_runs() {  # PROGRAM...: prints "median best" of each run
  "$@" | tr -d '\r' > "$out/click-run.txt"
  cat "$out/click-run.txt" >&2
  sed -n 's/^median: \([0-9.]*\) us a click, best round: \([0-9.]*\) us.*/\1 \2/p' "$out/click-run.txt"
}
: > "$out/clicks-linux.txt"
: > "$out/clicks-wine.txt"
for _ in 1 2 3 4 5 6 7; do
  click_runs "$out/click_timing" >> "$out/clicks-linux.txt"
  click_runs wine "$out/click_timing.exe" >> "$out/clicks-wine.txt"
done
# The median of the runs' medians, and the best round of all.
middle() { cut -d' ' -f1 "$1" | sort -g | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
best() { cut -d' ' -f2 "$1" | sort -g | head -1; }
read -r start_velkora start_bare < <(sed -n 's/^median: velkora \([0-9.]*\) ms, bare window \([0-9.]*\) ms.*/\1 \2/p' "$out/starts.txt")
read -r fastest_velkora fastest_bare < <(sed -n 's/^fastest: velkora \([0-9.]*\) ms, bare window \([0-9.]*\) ms.*/\1 \2/p' "$out/starts.txt")
read -r cpu_velkora cpu_bare < <(sed -n 's/^processor: velkora \([0-9.]*\) ms, bare window \([0-9.]*\) ms.*/\1 \2/p' "$out/starts.txt")

size() { awk -v b="$(stat -c %s "$1")" 'BEGIN { printf "%d bytes (%.0f KB)", b, b / 1024 }'; }
side_by_side() { awk -v a="$1" -v b="$2" -v u="$3" 'BEGIN { printf "%s %s vs %s %s (%.2f×)", a, u, b, u, a / b }'; }
echo
echo "| figure (this machine, one run) | Velkora vs yardstick | goal |"
echo "|---|---|---|"
echo "| $(basename "$exe") | $(size "$exe") | |"
echo "| $(basename "$zip_file") | $(size "$zip_file") | |"
echo "| $(basename "$setup_file") | $(size "$setup_file") | |"
echo "| start to the drawn plot under Wine against a bare Win32 window, median of $starts starts (kept wineserver) | $(side_by_side "$start_velkora" "$start_bare" ms) | ≤ 1.3× |"
echo "| the same, fastest start of each | $(side_by_side "$fastest_velkora" "$fastest_bare" ms) | |"
echo "| the same, processor time of the program's own process until then (median) | $(side_by_side "$cpu_velkora" "$cpu_bare" ms) | |"
echo "| one click on \"Iteriere\" through the handler, MinGW-w64 under Wine against g++ on Linux, median of 7 runs' medians (1001 rounds of 200 clicks a run) | $(side_by_side "$(middle "$out/clicks-wine.txt")" "$(middle "$out/clicks-linux.txt")" µs) | ≤ 1.2× |"
echo "| the same, best round of all | $(side_by_side "$(best "$out/clicks-wine.txt")" "$(best "$out/clicks-linux.txt")" µs) | |"
