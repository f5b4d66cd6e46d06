#!/usr/bin/env bash
# Inside a bare Debian with the package installed: the installed program's
# window on a virtual screen (default 1920 x 1080) at the desktop's DPI, as xwd
# pictures PREFIX-1.xwd and, where the text cursor blinks, PREFIX-2.xwd (one
# with it, one without), with the window's size on the last line
# ("WIDTHxHEIGHT").
# Usage: window.sh DPI PREFIX [WIDTHxHEIGHT]
set -euo pipefail
dpi=$1 prefix=$2
XVFB_SCREEN=${3:-1920x1080}x24 source "$(dirname "$0")/../../scripts/xvfb.sh"
# The desktop's scale, as desktops set it.
printf 'Xft.dpi: %s\n' "$dpi" | xrdb -nocpp -merge -
/usr/bin/velkora > /dev/null 2>&1 &
program=$!
trap 'kill $program $xvfb_pid 2>/dev/null' EXIT
window=$(velkora_window)
# Pictures a tenth of a second apart over two of the cursor's blinks (a
# second each) once the first paint is done, each kind kept once.
rm -f "$prefix"-*.xwd
sleep 1
declare -A seen=()
kept=0
for _ in $(seq 20); do
  xwd -silent -id "$window" -out "$prefix.new"
  sum=$(md5sum < "$prefix.new")
  if [ -z "${seen[$sum]:-}" ]; then
    seen[$sum]=1
    kept=$((kept + 1))
    mv "$prefix.new" "$prefix-$kept.xwd"
  fi
  sleep 0.1
done
rm -f "$prefix.new"
[ "$kept" -le 2 ] || { echo "error: the window kept changing: $kept different pictures" >&2; exit 1; }
eval "$(xdotool getwindowgeometry --shell "$window")"
echo "${WIDTH}x${HEIGHT}"
