#!/usr/bin/env bash
# Takes the README's screenshot: the real window on a virtual X server after
# ten steps of the default orbit, the mouse resting over the plot.
# Usage: scripts/screenshot.sh [OUTPUT]   (default docs/screenshot.png)
set -euo pipefail
cd "$(dirname "$0")/.."
out=${1:-docs/screenshot.png}
scripts/ensure-packages.sh build run screenshot
scripts/build.sh >/dev/null

source scripts/xvfb.sh

env LC_ALL=de_DE.UTF-8 build/velkora &
program=$!
window=$(velkora_window)
sleep 0.5
for _ in $(seq 10); do xdotool mousemove --window "$window" 64 384 click 1; sleep 0.1; done
xdotool mousemove --window "$window" $((241 + 500)) 150
sleep 0.5
mkdir -p "$(dirname "$out")"
import -window "$window" "$out"
xdotool mousemove --window "$window" 112 556 click 1
wait "$program"
echo "wrote $out"
