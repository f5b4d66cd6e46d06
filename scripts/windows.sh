#!/usr/bin/env bash
# Cross-builds the Windows program with Debian's MinGW-w64 into build-windows/
# and writes build-windows/Velkora.exe: one static program that needs nothing
# but Windows' own libraries (checked here). Installs what is missing
# (apt-get, as root); FreeType is built for Windows from Debian's source once
# and kept in a cache outside the tree (scripts/windows-deps.sh).
# With --tests it also builds the suites that need no toolkit (numbers, the
# platform core and units, drawing) into build-windows-tests/, to run under
# Wine.
# Usage: scripts/windows.sh [--tests]
set -euo pipefail
cd "$(dirname "$0")/.."
tests=false
for argument in "$@"; do
  case $argument in
    --tests) tests=true ;;
    *) echo "usage: scripts/windows.sh [--tests]" >&2; exit 2 ;;
  esac
done

scripts/ensure-packages.sh windows
# The presets windows and windows-tests take the FreeType built for Windows.
VELKORA_WINDOWS_PREFIX=$(scripts/windows-deps.sh | tail -1)
export VELKORA_WINDOWS_PREFIX
jobs=$(nproc)
[ "$jobs" -gt 2 ] && jobs=2

scripts/configure.sh windows
cmake --build --preset windows -j"$jobs"
exe=build-windows/Velkora.exe

# Only Windows' own libraries may be imported: nothing of the compiler's
# run time, nothing of FreeType's.
allowed='^(kernel32|user32|gdi32|msvcrt|comctl32|advapi32)\.dll$'
imports=$(x86_64-w64-mingw32-objdump -p "$exe" | sed -n 's/^[[:space:]]*DLL Name: //p' | tr 'A-Z' 'a-z' | sort -u)
foreign=$(grep -Ev "$allowed" <<< "$imports" || true)
if [ -n "$foreign" ]; then
  echo "error: $exe imports libraries that Windows does not have itself:" >&2
  echo "$foreign" >&2
  exit 1
fi
echo "imports: $(tr '\n' ' ' <<< "$imports")"

# Hardened as Windows expects: ASLR (with a relocation section to move the
# image by, since without one the loader keeps it at its preferred address),
# 64-bit address entropy, DEP, and the stack protector's run time linked.
header=$(x86_64-w64-mingw32-objdump -p "$exe")
for flag in DYNAMIC_BASE HIGH_ENTROPY_VA NX_COMPAT; do
  grep -qw "$flag" <<< "$header" || { echo "error: $exe lacks the DLL characteristic $flag" >&2; exit 1; }
done
reloc_size=$(x86_64-w64-mingw32-objdump -h "$exe" | awk '$2 == ".reloc" { print $3 }')
reloc_size=$((16#${reloc_size:-0}))
[ "$reloc_size" -gt 0 ] || { echo "error: $exe has no relocation section" >&2; exit 1; }
grep -aq 'stack smashing detected' "$exe" || { echo "error: $exe has no stack protector (libssp not linked)" >&2; exit 1; }
echo "hardening: $(sed -n 's/^DllCharacteristics[[:space:]]*/DllCharacteristics 0x/p' <<< "$header")" \
  "$(grep -ow 'DYNAMIC_BASE\|HIGH_ENTROPY_VA\|NX_COMPAT' <<< "$header" | tr '\n' ' ')" \
  ".reloc $reloc_size bytes, stack protector"
echo "built: $exe ($(stat -c %s "$exe") bytes)"

if $tests; then
  scripts/ensure-packages.sh windows-tests
  scripts/configure.sh windows-tests
  cmake --build --preset windows-tests -j"$jobs"
  echo "tests: build-windows-tests/tests/{numerics_tests,core_tests,drawing_core_tests}.exe"
fi

# Packaging of the program built above.
scripts/windows-package.sh "$exe"
