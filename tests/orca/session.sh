#!/usr/bin/env bash
# One run of Orca on its own: a private session bus with the accessibility
# bus, a virtual X server, a home and runtime folder of its own, Orca with a
# speech server that speaks nowhere and its debug log, then COMMAND (which
# starts the face and presses its keys) with ORCA_LOG and DISPLAY set.
# Usage: session.sh COMMAND...
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
"$here/../../scripts/ensure-packages.sh" screen-reader
# The faces speak German.
source "$here/../../scripts/locales.sh"
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
mkdir -p "$root/home" "$root/run" "$root/prefs"
chmod 700 "$root/run"
cp "$here/user-settings.conf" "$root/prefs/"
export HOME=$root/home XDG_RUNTIME_DIR=$root/run XDG_CONFIG_HOME=$root/home/.config
export ORCA_LOG=${ORCA_LOG:-$root/orca.log} ORCA_ROOT=$root
# Orca refuses to start beside another of the same user, and CTest's
# resource lock holds only within one run: the runs of the machine (other
# builds' suites among them) take turns here.
exec 9>"/tmp/velkora-orca-$(id -u).lock"
flock -w 600 9 || { echo "error: another run held Orca for ten minutes" >&2; exit 1; }
for _ in $(seq 100); do pgrep -u "$(id -u)" -x orca >/dev/null || break; sleep 0.2; done
if pgrep -u "$(id -u)" -x orca >/dev/null; then
  echo "error: an Orca of this user runs outside these checks: $(pgrep -a -u "$(id -u)" -x orca)" >&2
  exit 1
fi
dbus-run-session -- bash -c '
  set -euo pipefail
  here=$1; shift
  /usr/libexec/at-spi-bus-launcher --launch-immediately &
  bus=$!
  exec 3< <(exec "$here/../../scripts/xvfb-server" 1280x1024x24)
  read -r display <&3
  export DISPLAY=:$display
  # Orca is one per user: it refuses to start beside another.
  PYTHONPATH=$here GTK_USE_PORTAL=0 /usr/bin/orca -u "$ORCA_ROOT/prefs" --debug --debug-file="$ORCA_LOG" \
    >"$ORCA_ROOT/orca.out" 2>&1 &
  orca=$!
  for _ in $(seq 100); do
    grep -q "SPEECH OUTPUT" "$ORCA_LOG" 2>/dev/null && break
    kill -0 $orca 2>/dev/null || { cat "$ORCA_ROOT/orca.out" >&2; exit 1; }
    sleep 0.1
  done
  status=0
  "$@" || status=$?
  # Orca shuts down on a signal, but may wait for a program it reads that
  # is gone: a few seconds, then it is ended.
  kill $orca 2>/dev/null || true
  for _ in $(seq 50); do kill -0 $orca 2>/dev/null || break; sleep 0.1; done
  if kill -0 $orca 2>/dev/null; then
    echo "Orca did not end on its signal; killed" >&2
    kill -KILL $orca 2>/dev/null || true
  fi
  wait $orca 2>/dev/null || true
  kill $bus 2>/dev/null || true
  pkill -P $$ Xvfb 2>/dev/null || true
  exit $status
' session "$here" "$@"
