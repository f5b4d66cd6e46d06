#!/usr/bin/env bash
# Renders the icon's sizes from its drawing (resources/desktop/org.velkora.Velkora.svg):
# PNGs for the desktop's icon theme, and the same pixels raw (8-bit B, G, R, A,
# as a 32-bit ARGB image lies in memory here) for the window's own icon, which
# the program then needs no image decoder to show; and the page's icons for a
# home screen (resources/web/). Run again after changing the drawing.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/ensure-packages.sh icons
drawing=resources/desktop/org.velkora.Velkora.svg
for size in 16 24 32 48 64 128 256; do
  mkdir -p "resources/desktop/icons/${size}x${size}"
  png="resources/desktop/icons/${size}x${size}/org.velkora.Velkora.png"
  rsvg-convert -w "$size" -h "$size" "$drawing" -o "$png"
  [ "$size" -gt 64 ] || convert "$png" -depth 8 "BGRA:resources/icons/$size.bgra"
done
# No dates in the files: the same drawing gives the same bytes.
plain=(-strip -define png:exclude-chunks=date,time)
mkdir -p resources/web
for size in 180 192 512; do
  rsvg-convert -w "$size" -h "$size" "$drawing" -o "resources/web/icon-$size.png"
done
# Maskable: a home screen cuts it to its own shape, keeping at least the
# middle circle of 80 %; the plot's square (100 of 128) fits that circle
# at 368 of 512, on the frame's light blue to the edges.
inner=$(mktemp --suffix=.png)
rsvg-convert -w 368 -h 368 "$drawing" -o "$inner"
# (8 bits a channel, as the drawing's: left alone, the composite is 16.)
convert -size 512x512 xc:'#dbe9f9' "$inner" -gravity center -composite -depth 8 "${plain[@]}" \
  resources/web/icon-maskable-512.png
rm -f "$inner"
# The page's icons are fetched by every first visit: compressed once more,
# losslessly (the same pixels in 0.71 of the bytes).
for png in resources/web/*.png; do zopflipng -y -m "$png" "$png" >/dev/null; done
