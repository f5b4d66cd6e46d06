#!/usr/bin/env bash
# Installs what is missing, builds and starts Velkora.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/ensure-packages.sh build run
scripts/build.sh velkora

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
  echo "error: no display found (neither DISPLAY nor WAYLAND_DISPLAY is set)." >&2
  echo "Velkora is a desktop program: start it from a graphical session," >&2
  echo "or under a virtual X server: xvfb-run -s '-screen 0 1280x1024x24' scripts/run.sh" >&2
  exit 1
fi
exec build/velkora
