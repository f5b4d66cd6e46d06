#!/usr/bin/env bash
# Renders the icon's sizes from its drawing (resources/desktop/org.velkora.Velkora.svg):
# PNGs for the desktop's icon theme, and the same pixels raw (8-bit B, G, R, A,
# as a 32-bit ARGB image lies in memory here) for the window's own icon, which
# the program then needs no image decoder to show. Run again after changing
# the drawing.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/ensure-packages.sh librsvg2-bin imagemagick
for size in 16 24 32 48 64 128 256; do
  mkdir -p "resources/desktop/icons/${size}x${size}"
  png="resources/desktop/icons/${size}x${size}/org.velkora.Velkora.png"
  rsvg-convert -w "$size" -h "$size" resources/desktop/org.velkora.Velkora.svg -o "$png"
  [ "$size" -gt 64 ] || convert "$png" -depth 8 "BGRA:resources/icons/$size.bgra"
done
