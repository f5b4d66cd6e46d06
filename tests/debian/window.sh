#!/usr/bin/env bash
# Inside a bare Debian with the package installed: the installed program's
# window on a virtual 1920 x 1080 screen at the desktop's DPI, as an xwd
# picture, with its size on the last line ("WIDTHxHEIGHT").
# Usage: window.sh DPI PICTURE
set -euo pipefail
dpi=$1 picture=$2
XVFB_SCREEN=1920x1080x24 source "$(dirname "$0")/../../scripts/xvfb.sh"
# The desktop's scale, as desktops set it.
printf 'Xft.dpi: %s\n' "$dpi" | xrdb -nocpp -merge -
/usr/bin/velkora > /dev/null 2>&1 &
program=$!
trap 'kill $program $xvfb_pid 2>/dev/null' EXIT
window=$(velkora_window)
# Taken once two pictures a moment apart agree: the first paint is done.
previous=""
for _ in $(seq 50); do
  sleep 0.2
  xwd -silent -id "$window" -out "$picture"
  now=$(md5sum < "$picture")
  [ "$now" = "$previous" ] && break
  previous=$now
done
[ "$now" = "$previous" ] || { echo "error: the window did not settle" >&2; exit 1; }
eval "$(xdotool getwindowgeometry --shell "$window")"
echo "${WIDTH}x${HEIGHT}"
