#!/usr/bin/env bash
# The Windows program under Wine, tested as a user meets it: builds
# Velkora.exe, its installer and the suites that need no toolkit with
# MinGW-w64 (scripts/windows.sh), the Linux program's plot reference (build/)
# and the window reader, then runs tests/win32/wine_test.py: the suites under
# Wine, and the real program on virtual X servers without a window manager,
# moved with xdotool, read from outside, its plot compared pixel for pixel;
# then the installer's whole round (scripts/windows-package-check.sh) and the
# MSI's (tests/win32/msi_test.py), each in a fresh prefix of its own.
# Installs what it needs itself (apt-get, as root). Work and pictures of
# failed comparisons land in build-wine/.
# Usage: scripts/wine-test.sh [CASE...]   (default: all; names in wine_test.py)
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/ensure-packages.sh build wine-test

# Wine takes its regional settings from the Unix locale, and quietly falls
# back to English when that locale is not there.
source scripts/locales.sh

scripts/windows.sh --tests
scripts/build.sh plot_reference >/dev/null
mkdir -p build-wine
reader=build-wine/WindowReader.exe
if [ ! -f "$reader" ] || [ tests/win32/WindowReader.cpp -nt "$reader" ]; then
  x86_64-w64-mingw32-g++-posix -std=c++20 -municode -O2 -s -static -Wall -Wextra -Werror \
    -o "$reader" tests/win32/WindowReader.cpp
fi
prefix=$(scripts/wine-prefix.sh | tail -1)
version=$(scripts/version.sh)

# -B: no byte-code caches in the source tree.
python3 -B tests/win32/wine_test.py --exe build-windows/Velkora.exe --reader "$reader" --prefix "$prefix" \
  --work build-wine --plot-reference build/tests/plot_reference --suites build-windows-tests/tests \
  --setup "build-windows/Velkora-$version-setup.exe" "$@"

# The installer's round as a distribution tool runs it, in a fresh prefix:
# after the uninstall and a restart, the user's folders and registry must be
# as before the install.
if [ $# -eq 0 ]; then
  echo "== The installer's round in a fresh prefix"
  rm -rf build-wine/package-prefix
  (source scripts/windows-package-check.sh && check_installer "build-windows/Velkora-$version-setup.exe" build-wine/package-prefix)

  # The MSI's round in a prefix of its own, with a lower version of the same
  # package to upgrade from and to be refused.
  echo "== The MSI's round in a fresh prefix"
  lower=0.9
  icon=${VELKORA_WINDOWS_ICON:-build-windows/src/platform/win32/Velkora.ico}
  mkdir -p build-wine/msi
  scripts/windows-msi.sh build-windows/package "$icon" "build-wine/msi/Velkora-$lower-x64.msi" "$lower" >/dev/null
  python3 -B tests/win32/msi_test.py --msi "build-windows/Velkora-$version-x64.msi" \
    --lower "build-wine/msi/Velkora-$lower-x64.msi" --version "$version" --exe build-windows/package/Velkora.exe \
    --icon "$icon" --reader "$reader" --prefix "$prefix" --work build-wine/msi
fi
