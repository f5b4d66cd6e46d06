#!/usr/bin/env bash
# Builds the per-machine MSI (resources/windows/installer/Velkora.wxs) with
# wixl from a stage folder holding Velkora.exe and the zip's texts. The same
# stage, version and commit give the same bytes: wixl writes the time of the
# build and a random package code into the summary information, so it runs
# at the commit's time (faketime) and the package code is set afterwards from
# the package's own bytes. Unsigned (scripts/windows-package.sh signs it).
# Usage: scripts/windows-msi.sh STAGE ICON OUT [VERSION]
#   VERSION: default the program's; the Wine test builds a lower one to
#   upgrade from and a downgrade to refuse.
#   Prints the product code on its last line.
set -euo pipefail
cd "$(dirname "$0")/.."
[ $# -ge 3 ] || { echo "usage: scripts/windows-msi.sh STAGE ICON OUT [VERSION]" >&2; exit 2; }
stage=$1 icon=$2 out=$3
version=${4:-$(scripts/version.sh)}
scripts/ensure-packages.sh msi
epoch=${SOURCE_DATE_EPOCH:-$(git log -1 --format=%ct 2>/dev/null || echo 1767225600)}

# Windows Installer compares the first three numbers of a version.
IFS=. read -r v1 v2 v3 _ <<< "$version"
version3=${v1:-0}.${v2:-0}.${v3:-0}
upgrade_code=$(sed -n 's/.*UpgradeCode="\([0-9A-F-]*\)".*/\1/p' resources/windows/installer/Velkora.wxs)
[ -n "$upgrade_code" ] || { echo "error: no UpgradeCode in Velkora.wxs" >&2; exit 1; }
# One product code per version, the same in every build of it: a school's
# detection rule (Intune) and winget's manifest name it.
uuid5() { python3 -c 'import sys, uuid; print(str(uuid.uuid5(uuid.UUID(sys.argv[1]), sys.argv[2])).upper())' "$@"; }
product_code={$(uuid5 "$upgrade_code" "product $version3")}

# wixl takes its sources relative to the folder it runs in.
relative() { realpath --relative-to="$PWD" "$1"; }
rm -f "$out"
mkdir -p "$(dirname "$out")"
TZ=UTC faketime -f "$(date -u -d "@$epoch" '+%Y-%m-%d %H:%M:%S')" \
  wixl -a x64 -D Version="$version3" -D ProductCode="$product_code" \
    -D Stage="$(relative "$stage")" -D Icon="$(relative "$icon")" \
    -o "$out" resources/windows/installer/Velkora.wxs
# wixl and msibuild end with 0 even when they could not write the package.
[ -s "$out" ] || { echo "error: wixl wrote no $out" >&2; exit 1; }
# The package code names these bytes: it comes from them, hashed with a
# fixed code in place of wixl's random one.
summary=("Velkora $version3" "Velkora developers" "x64;1033")
msibuild "$out" -s "${summary[@]}" "{00000000-0000-0000-0000-000000000000}"
package_code={$(uuid5 "$upgrade_code" "package $(sha256sum < "$out" | cut -c1-64)")}
msibuild "$out" -s "${summary[@]}" "$package_code"
msiinfo suminfo "$out" | grep -qF "$package_code" || { echo "error: msibuild could not set $out's package code" >&2; exit 1; }
echo "$product_code"
