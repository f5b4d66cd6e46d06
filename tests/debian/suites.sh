#!/usr/bin/env bash
# Inside a Debian system of another release (scripts/debian-chroot.sh), with
# the tree copied in: builds it, failing on any warning from the program's
# own sources; runs the desktop suites (unit, window, a11y, package); runs
# the desktop's Orca check (tests/orca/) on the program built; builds the
# browser version and runs the numeric core's tests compiled to WebAssembly
# under node; or runs the platform's checks (lintian, hardening-check,
# AppStream) on a package built elsewhere.
# Usage: tests/debian/suites.sh build|test|orca|web|checks DEB
set -euo pipefail
cd "$(dirname "$0")/../.."
# The packages are the image's; none may be missing.
needed=(debian-suites)
[ "${1:-}" != web ] || needed=(debian-web)
[ "${1:-}" != orca ] || needed=(debian-suites screen-reader)
scripts/ensure-packages.sh --list "${needed[@]}" | xargs dpkg-query -W > /dev/null
source scripts/locales.sh
jobs=$(nproc)
case ${1:-} in
  build)
    log=$(mktemp)
    scripts/configure.sh default 2>&1 | tee "$log"
    cmake --build --preset default -j"$jobs" 2>&1 | tee -a "$log"
    # Warnings in our own files (the generated ones under build/ included);
    # those of the system's headers the compiler keeps quiet.
    own=$(grep -E "^(CMake Warning|$PWD/[^:]+:[0-9]+(:[0-9]+)?: warning:)" "$log" || true)
    if [ -n "$own" ]; then
      echo "FAILED: warnings from the program's own sources:" >&2
      echo "$own" >&2
      exit 1
    fi
    echo "built without a warning from the program's own sources: $(. /etc/os-release && echo "$PRETTY_NAME")" ;;
  test)
    ctest --preset default -j"$jobs" -L '^(unit|window|a11y|package)$' -LE '^(aarch64|orca)$' --output-on-failure ;;
  # Outside ctest, which the test step runs in the same build at the same
  # time.
  orca)
    tests/orca/session.sh python3 tests/orca/speech.py desktop build/velkora ;;
  web)
    scripts/web.sh --no-serve
    scripts/web-numerics-test.sh ;;
  checks)
    scripts/package-checks.sh "$2" ;;
  *) echo "usage: tests/debian/suites.sh build|test|orca|web|checks DEB" >&2; exit 2 ;;
esac
