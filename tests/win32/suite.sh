#!/usr/bin/env bash
# The Windows program under Wine, tested as a user meets it, in parts:
#   prepare    builds Velkora.exe, its installers and the suites that need no
#              toolkit with MinGW-w64 (scripts/windows.sh), and the window reader;
#   program    tests/win32/wine_test.py: the suites under Wine, and the real
#              program on virtual X servers without a window manager, moved
#              with xdotool, read from outside, its plot compared pixel for
#              pixel with the Linux program's (PLOT_REFERENCE);
#   installer  the per-user installer's round as a distribution tool runs it:
#              after the uninstall and a restart, the user's folders and
#              registry must be as before the install;
#   msi        the MSI's round, with a lower version of the same package to
#              upgrade from and to be refused.
# Each part after prepare runs in a prefix of its own, copied from WINE_PREFIX
# (scripts/wine-prefix.sh). Work and pictures of failed comparisons land in
# build-wine/.
# Usage: tests/win32/suite.sh prepare | program [CASE...] | installer | msi
#   (CASE: the names in tests/win32/checks.py; also VELKORA_WINE_CASES)
set -euo pipefail
cd "$(dirname "$0")/../.."
part=$1; shift
reader=build-wine/WindowReader.exe
# The accessibility client: the events the program raises, with their texts.
recorder=build-wine/EventRecorder.exe
version=$(scripts/version.sh)
setup=build-windows/Velkora-$version-setup.exe

case $part in
  prepare)
    scripts/ensure-packages.sh build wine-test
    # Wine takes its regional settings from the Unix locale, and quietly
    # falls back to English when that locale is not there.
    source scripts/locales.sh
    scripts/windows.sh --tests
    mkdir -p build-wine
    if [ ! -f "$reader" ] || [ tests/win32/WindowReader.cpp -nt "$reader" ]; then
      x86_64-w64-mingw32-g++-posix -std=c++20 -municode -O2 -s -static -Wall -Wextra -Werror \
        -o "$reader" tests/win32/WindowReader.cpp
    fi
    if [ ! -f "$recorder" ] || [ tests/win32/EventRecorder.cpp -nt "$recorder" ]; then
      x86_64-w64-mingw32-g++-posix -std=c++20 -municode -O2 -s -static -Wall -Wextra -Werror \
        -o "$recorder" tests/win32/EventRecorder.cpp -loleacc -lole32 -loleaut32 -luuid
    fi ;;
  program)
    # The cases to run: all, or those named here or in VELKORA_WINE_CASES.
    cases=()
    [ $# -gt 0 ] || read -ra cases <<< "${VELKORA_WINE_CASES:-}"
    set -- "$@" "${cases[@]}"
    # -B: no byte-code caches in the source tree.
    python3 -B tests/win32/wine_test.py --exe build-windows/Velkora.exe --reader "$reader" --prefix "$WINE_PREFIX" \
      --work build-wine --plot-reference "$PLOT_REFERENCE" --suites build-windows-tests/tests --setup "$setup" "$@" ;;
  installer)
    rm -rf build-wine/package-prefix
    source scripts/windows-package-check.sh
    check_installer "$setup" build-wine/package-prefix ;;
  msi)
    lower=0.9
    icon=${VELKORA_WINDOWS_ICON:-build-windows/src/platform/win32/Velkora.ico}
    mkdir -p build-wine/msi
    scripts/windows-msi.sh build-windows/package "$icon" "build-wine/msi/Velkora-$lower-x64.msi" "$lower" >/dev/null
    python3 -B tests/win32/msi_test.py --msi "build-windows/Velkora-$version-x64.msi" \
      --lower "build-wine/msi/Velkora-$lower-x64.msi" --version "$version" --exe build-windows/package/Velkora.exe \
      --icon "$icon" --reader "$reader" --prefix "$WINE_PREFIX" --work build-wine/msi ;;
  *) echo "usage: tests/win32/suite.sh prepare | program [CASE...] | installer | msi" >&2; exit 2 ;;
esac
