#!/usr/bin/env bash
# Renders the window icon's PNG sizes from the desktop icon's drawing
# (resources/desktop/org.velkora.Velkora.svg); run again after changing it.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/ensure-packages.sh librsvg2-bin
for size in 16 24 32 48 64 128 256; do
  mkdir -p "resources/desktop/icons/${size}x${size}"
  rsvg-convert -w "$size" -h "$size" resources/desktop/org.velkora.Velkora.svg \
    -o "resources/desktop/icons/${size}x${size}/org.velkora.Velkora.png"
done
