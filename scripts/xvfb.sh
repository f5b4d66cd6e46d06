# Starts a virtual X server for this shell (scripts/xvfb-server) and stops it
# on exit; sets DISPLAY and xvfb_pid (sourced by the scripts that need a
# screen). XVFB_SCREEN: its size, default 1280x1024x24.
exec {xvfb_out}< <(exec "$(dirname "${BASH_SOURCE[0]}")/xvfb-server" "${XVFB_SCREEN:-1280x1024x24}")
xvfb_pid=$!
trap 'kill $xvfb_pid 2>/dev/null' EXIT
xvfb_number=""
read -r -t 30 xvfb_number <&"$xvfb_out" || true
exec {xvfb_out}<&-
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
