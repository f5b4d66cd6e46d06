#!/usr/bin/env bash
# Time from exec to the drawn plot and peak memory of build/velkora, side by
# side with a minimal Qt window of the same size, on a virtual X server.
# Usage: bench/startup.sh [RUNS]   (default 10, alternating)
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-10}
source scripts/packages.sh
scripts/ensure-packages.sh "${BUILD_PACKAGES[@]}" "${RUN_PACKAGES[@]}" xvfb
scripts/build.sh >/dev/null

display=:$((90 + RANDOM % 400))
Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null' EXIT
for _ in $(seq 100); do [ -e "/tmp/.X11-unix/X${display#:}" ] && break; sleep 0.05; done

export DISPLAY=$display LC_ALL=${LC_ALL:-de_DE.UTF-8}
build/bench/startup_probe "$runs" build/velkora build/bench/minimal_window
