# Starts a virtual X server on a free display for this shell and stops it on
# exit; sets DISPLAY (sourced by the scripts that need a screen).
xvfb_display=""
for n in $(seq 90 200); do
  [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ] || { xvfb_display=:$n; break; }
done
[ -n "$xvfb_display" ] || { echo "error: no free X display number" >&2; exit 1; }
Xvfb "$xvfb_display" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
xvfb_pid=$!
trap 'kill $xvfb_pid 2>/dev/null' EXIT
for _ in $(seq 100); do [ -e "/tmp/.X11-unix/X${xvfb_display#:}" ] && break; sleep 0.05; done
export DISPLAY=$xvfb_display
