#!/usr/bin/env bash
# Time from exec to the drawn plot and peak memory of the program, side by
# side with a minimal Qt window of the same size, on a virtual X server.
# Usage: bench/startup.sh [RUNS] [PROGRAM]   (default 10, alternating; build/velkora)
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-10}
program=${2:-build/velkora}
scripts/ensure-packages.sh build run startup-figures
scripts/build.sh >/dev/null

source scripts/xvfb.sh
env LC_ALL="${LC_ALL:-de_DE.UTF-8}" build/bench/startup_probe "$runs" "$program" build/bench/minimal_window
