#!/usr/bin/env bash
# The checks a distribution runs on a package, on Velkora's Debian packages:
#  - lintian --pedantic: no error and no warning;
#  - the program as the package installs it built hardened (hardening-check);
#    control-flow protection on x86-64 by its endbr64 instructions, since the
#    check's own test reads a property note that Debian 12's start files keep
#    out of every program;
#  - the desktop entry (desktop-file-validate) and the AppStream metadata
#    (appstreamcli validate --pedantic) as installed.
# Installs what it needs (apt-get, as root).
# Usage: scripts/package-checks.sh DEB...
set -euo pipefail
cd "$(dirname "$0")/.."
[ $# -gt 0 ] || { echo "usage: scripts/package-checks.sh DEB..." >&2; exit 2; }
scripts/ensure-packages.sh package-checks

# An -fcf-protection build has an endbr64 at every function that can be
# reached indirectly (some 1300 here), one without only the start files' 2.
min_endbr64=100

appstream_major() { appstreamcli --version | sed -n 's/^AppStream version: \([0-9]*\).*/\1/p'; }
# Debian 13's hardening-check (2.25) also asks for branch protection, which
# it reads as AArch64's BTI and PAC on every architecture; on x86-64 the
# protection is the control-flow one, checked below by its endbr64s.
branch_option=false
if grep -q nobranchprotection "$(command -v hardening-check)"; then branch_option=true; fi

root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
failed=0
fail() { echo "FAILED: $*" >&2; failed=1; }

for deb in "$@"; do
  arch=$(dpkg-deb --field "$deb" Architecture)
  echo "== $deb ($arch)"

  # Errors and warnings fail; pedantic and informational tags are shown.
  lintian --pedantic --info --fail-on error,warning "$deb" || fail "lintian on $deb"

  rm -rf "${root:?}"/*
  dpkg-deb -x "$deb" "$root"
  program=$root/usr/bin/velkora
  options=(--nocfprotection)
  if $branch_option && [ "$arch" = amd64 ]; then options+=(--nobranchprotection); fi
  hardening-check "${options[@]}" "$program" || fail "hardening-check on $deb's usr/bin/velkora"
  if [ "$arch" = amd64 ]; then
    count=$(objdump -d --no-show-raw-insn "$program" | grep -c endbr64 || true)
    echo " endbr64 instructions: $count"
    [ "$count" -ge "$min_endbr64" ] || fail "$deb's usr/bin/velkora has $count endbr64, not built with -fcf-protection"
  fi

  desktop-file-validate "$root/usr/share/applications/org.velkora.Velkora.desktop" || fail "desktop-file-validate on $deb"
  # Of the pedantic hints, only the upper case in the component id is
  # accepted: the id is the desktop file's name and the Wayland app id. Before
  # AppStream 1.0 (Debian 12) the validator does not know the developer
  # element, which 1.0 asks for.
  report=$(appstreamcli validate --pedantic --no-net --no-color \
    "$root/usr/share/metainfo/org.velkora.Velkora.metainfo.xml" 2>&1) || fail "appstreamcli validate on $deb"
  echo "$report"
  accepted='cid-contains-uppercase-letter'
  [ "$(appstream_major)" -ge 1 ] || accepted+='|unknown-tag developer$'
  if grep -E '^[EWIP]:' <<< "$report" | grep -Evq "$accepted"; then
    fail "appstreamcli validate --pedantic on $deb has findings"
  fi
  grep -q "<release version=\"$(dpkg-deb --field "$deb" Version)\"" \
    "$root/usr/share/metainfo/org.velkora.Velkora.metainfo.xml" || fail "the metainfo has no release entry for the package's version"
done
[ "$failed" -eq 0 ] || exit 1
echo "ok: the platform's checks passed on $*"
