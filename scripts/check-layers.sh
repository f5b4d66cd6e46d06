#!/usr/bin/env bash
# Shows that the platform core and the program's units need no toolkit: they
# are built, with their tests, in a configuration where Qt is not even looked
# for (no Qt header on any include path, no Qt library on any link line), and
# their libraries and test program are checked to refer to no Qt symbol and
# load no Qt library. The build is the preset none, in build-core/.
# Usage: scripts/check-layers.sh
set -euo pipefail
cd "$(dirname "$0")/.."
dir=build-core
scripts/configure.sh none
cmake --build --preset none -j"$(nproc)"

failed=0
if grep -qi 'qt6\|qtcore\|qtwidgets' "$dir/compile_commands.json"; then
  echo "error: a compile command names Qt" >&2; failed=1
fi
libs=("$dir/libvelkora_platform.a" "$dir/libvelkora_units.a")
if nm -C "${libs[@]}" | grep -E '\b(Q[A-Z][A-Za-z0-9]*::|qt_)' >&2; then
  echo "error: the core or the units refer to Qt symbols (above)" >&2; failed=1
fi
if ldd "$dir/tests/core_tests" | grep -i 'libQt' >&2; then
  echo "error: core_tests loads a Qt library" >&2; failed=1
fi
ctest --preset none -j"$(nproc)" || failed=1
[ "$failed" -eq 0 ] && echo "layers: core and units built, linked and tested without the toolkit"
exit "$failed"
