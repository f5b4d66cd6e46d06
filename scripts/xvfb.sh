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

# Prints the id of Velkora's window once it is shown, or fails after 10 s.
velkora_window() {
  local window=""
  for _ in $(seq 100); do
    window=$(xdotool search --onlyvisible --name '^Velkora$' 2>/dev/null | head -1) && [ -n "$window" ] && break
    sleep 0.1
  done
  [ -n "$window" ] || { echo "error: no Velkora window appeared" >&2; return 1; }
  echo "$window"
}
