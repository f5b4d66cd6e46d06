#!/usr/bin/env bash
# Configures a build folder from its preset in CMakePresets.json, every time,
# so a changed setting reaches a folder configured before (cmake is quick
# when nothing changed). A folder whose configure never finished (no Makefile
# was generated, say because a package was missing) is cleared and configured
# afresh, so a failed first run does not break every later one.
# Usage: scripts/configure.sh PRESET [CMAKE-ARGUMENT...]
# VELKORA_CONFIGURE_ARGS: further cmake arguments for a folder configured
# afresh only (scripts/release.sh leaves the tests and benchmarks out of the
# folders it makes itself, and uses a test run's folders as they are).
set -euo pipefail
cd "$(dirname "$0")/.."
preset=$1; shift
dir=$(python3 -c 'import json, sys
presets = {p["name"]: p for p in json.load(open("CMakePresets.json"))["configurePresets"]}
print(presets[sys.argv[1]]["binaryDir"].replace("${sourceDir}/", ""))' "$preset")
extra=()
fresh=false
if [ ! -f "$dir/Makefile" ]; then
  fresh=true
  rm -rf "$dir"
  read -ra extra <<< "${VELKORA_CONFIGURE_ARGS:-}"
fi
if ! cmake --preset "$preset" "$@" "${extra[@]}"; then
  # A folder that was complete before keeps its objects.
  ! $fresh || rm -rf "$dir"
  echo "error: configuring $dir (preset $preset) failed; see above" >&2
  exit 1
fi
