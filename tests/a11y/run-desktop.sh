#!/usr/bin/env bash
# The desktop program's accessibility tree as a screen reader sees it: a
# private session bus with the accessibility bus, a virtual X server, the
# program with the toolkit's bridge on, and desktop.py reading the tree.
# Usage: run-desktop.sh PROGRAM
set -euo pipefail
program=$1
here=$(cd "$(dirname "$0")" && pwd)
# The accessibility bus's socket goes under the runtime folder (else a fixed
# path in the home folder, which another run at the same time takes over
# and removes): one of this run's own.
runtime=$(mktemp -d)
trap 'rm -rf "$runtime"' EXIT
XDG_RUNTIME_DIR=$runtime dbus-run-session -- bash -c '
  set -euo pipefail
  /usr/libexec/at-spi-bus-launcher --launch-immediately &
  bus=$!
  exec 3< <(exec "$2/../../scripts/xvfb-server")
  read -r display <&3
  export DISPLAY=:$display
  sleep 1
  QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_QPA_PLATFORM=xcb LC_ALL=de_DE.UTF-8 "$1" >/dev/null 2>&1 &
  app=$!
  status=0
  /usr/bin/python3 "$2/desktop.py" || status=$?
  kill $app $bus 2>/dev/null || true
  pkill -P $$ Xvfb 2>/dev/null || true
  exit $status
' run-desktop "$program" "$here"
