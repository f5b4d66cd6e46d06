#!/usr/bin/env bash
# Configures a build folder once: DIR, then any further arguments for cmake.
# A folder whose configure never finished (no Makefile was generated, say
# because a package was missing) is cleared and configured afresh, so a
# failed first run does not break every later one.
# VELKORA_CONFIGURE_ARGS: further cmake arguments for a folder configured
# afresh (scripts/release.sh leaves the tests and benchmarks out of the
# folders it makes itself).
set -euo pipefail
cd "$(dirname "$0")/.."
dir=$1; shift
[ -f "$dir/Makefile" ] && exit 0
rm -rf "$dir"
read -ra extra <<< "${VELKORA_CONFIGURE_ARGS:-}"
if ! cmake -S . -B "$dir" "$@" "${extra[@]}"; then
  rm -rf "$dir"
  echo "error: configuring $dir failed; see above" >&2
  exit 1
fi
