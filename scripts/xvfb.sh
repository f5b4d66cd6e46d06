# Starts a virtual X server for this shell and stops it on exit; sets DISPLAY
# (sourced by the scripts that need a screen). The server picks a free display
# number itself (-displayfd) and takes it under its own lock, so two scripts
# starting at once cannot race for the same number; it reports the number only
# once it accepts connections.
xvfb_ready=$(mktemp)
Xvfb -displayfd 3 -screen 0 "${XVFB_SCREEN:-1280x1024x24}" -nolisten tcp -noreset 3>"$xvfb_ready" >/dev/null 2>&1 &
xvfb_pid=$!
trap 'kill $xvfb_pid 2>/dev/null' EXIT
for _ in $(seq 200); do
  [ -s "$xvfb_ready" ] && break
  kill -0 "$xvfb_pid" 2>/dev/null || break
  sleep 0.05
done
xvfb_number=$(head -1 "$xvfb_ready")
rm -f "$xvfb_ready"
[ -n "$xvfb_number" ] || { echo "error: Xvfb did not start" >&2; exit 1; }
export DISPLAY=:$xvfb_number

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
