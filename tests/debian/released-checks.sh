#!/usr/bin/env bash
# Debian 13's own checks (lintian, hardening-check, AppStream 1.0) on the
# package built here, inside the fixture's Debian 13 (DEBIAN13_ROOT).
# Usage: tests/debian/released-checks.sh [DEB]   (default the newest build/velkora_*_amd64.deb)
set -euo pipefail
cd "$(dirname "$0")/../.."
deb=${1:-$(ls -t build/velkora_*_amd64.deb 2>/dev/null | head -1)}
[ -f "$deb" ] || { echo "error: no package; build it first (scripts/package.sh)" >&2; exit 1; }
mkdir -p "$DEBIAN13_ROOT/released"
cp "$deb" "$DEBIAN13_ROOT/released/"
scripts/debian-chroot.sh run "$DEBIAN13_ROOT" /velkora/tests/debian/suites.sh checks "/released/$(basename "$deb")"
