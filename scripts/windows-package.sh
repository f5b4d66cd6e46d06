#!/usr/bin/env bash
# Packs the Windows program for its users, from build-windows/Velkora.exe:
#   build-windows/Velkora-<version>-windows-x64.zip  unpack and start, nothing to install
#   build-windows/Velkora-<version>-setup.exe        per-user installer (NSIS), silent with /S
#   build-windows/Velkora-<version>-x64.msi          per-machine package (wixl), silent with /qn
# Each is the same bytes for the same exe and commit (fixed times, sorted
# entries, no host metadata). Installs what it needs (apt-get, as root).
# Usage: scripts/windows-package.sh [EXE]
#        scripts/windows-package.sh --check   tries both under Wine (scripts/windows-package-check.sh)
#   VELKORA_WINDOWS_ICON: the installer's icon (default: the program's own .ico)
#   VELKORA_AUTHENTICODE_CERT, VELKORA_AUTHENTICODE_KEY: a code-signing
#     certificate (PEM, with its chain) and its private key (PEM), files outside
#     the tree; when given, the exe and the installers are signed (Authenticode,
#     osslsigncode), dated by the commit. VELKORA_AUTHENTICODE_PASSWORD: the
#     key's password, if it has one.
set -euo pipefail
cd "$(dirname "$0")/.."
out=build-windows
version=$(scripts/version.sh)
zip_file=$out/Velkora-$version-windows-x64.zip
setup_file=$out/Velkora-$version-setup.exe
msi_file=$out/Velkora-$version-x64.msi

if [ "${1:-}" = --check ]; then
  source scripts/windows-package-check.sh
  check_zip "$zip_file"
  check_installer "$setup_file"
  exit
fi

scripts/ensure-packages.sh windows-package
signing=false
if [ -n "${VELKORA_AUTHENTICODE_CERT:-}${VELKORA_AUTHENTICODE_KEY:-}" ]; then
  for file in "${VELKORA_AUTHENTICODE_CERT:-}" "${VELKORA_AUTHENTICODE_KEY:-}"; do
    [ -f "$file" ] || { echo "error: VELKORA_AUTHENTICODE_CERT and _KEY must both name files" >&2; exit 1; }
    case $(realpath "$file") in
      "$PWD"/*) echo "error: $file is inside the tree: keep signing keys elsewhere" >&2; exit 1 ;;
    esac
  done
  scripts/ensure-packages.sh authenticode
  signing=true
fi
exe=${1:-$out/Velkora.exe}
[ -f "$exe" ] || { echo "error: $exe not found (scripts/windows.sh builds it)" >&2; exit 1; }
icon=${VELKORA_WINDOWS_ICON:-}
if [ -z "$icon" ]; then
  for candidate in resources/windows/*.ico "$out/src/platform/win32/Velkora.ico"; do
    [ -f "$candidate" ] && { icon=$candidate; break; }
  done
fi
[ -f "$icon" ] || { echo "error: no .ico for the installer (resources/windows/ or the build's build-windows/src/platform/win32/)" >&2; exit 1; }
IFS=. read -r v1 v2 v3 v4 <<< "$version"
version4=${v1:-0}.${v2:-0}.${v3:-0}.${v4:-0}
# Every entry gets the time of the commit built (or SOURCE_DATE_EPOCH).
epoch=${SOURCE_DATE_EPOCH:-$(git log -1 --format=%ct 2>/dev/null || echo 1767225600)}

# Windows' editors want CRLF; the BOM makes older Notepads read UTF-8.
crlf() { sed 's/\r$//; s/$/\r/'; }
bom() { printf '\xef\xbb\xbf'; cat; }

# Signs FILE in place; the commit's time as the signing time keeps the bytes
# the same from build to build.
sign() {
  $signing || return 0
  local password=()
  # Given on its input: on the command line it would be in the process list.
  [ -z "${VELKORA_AUTHENTICODE_PASSWORD:-}" ] || password=(-readpass /dev/stdin)
  osslsigncode sign -certs "$VELKORA_AUTHENTICODE_CERT" -key "$VELKORA_AUTHENTICODE_KEY" "${password[@]}" \
    -h sha256 -n Velkora -time "$epoch" -in "$1" -out "$1.signed" >/dev/null \
    < <(printf %s "${VELKORA_AUTHENTICODE_PASSWORD:-}")
  mv "$1.signed" "$1"
}

# The fonts' copyright lines and licence, from the package they were taken
# from: the licence asks that both go with every copy.
font_licence() {
  local version
  version=$(dpkg-query -W -f='${Version}' fonts-liberation2)
  echo "The program carries LiberationSans-Regular.ttf and LiberationSans-Bold.ttf"
  echo "(Liberation Sans 2, Debian package fonts-liberation2 $version)."
  echo
  awk '/^Files: \*$/ { stanza = 1; next }
       stanza && /^$/ { exit }
       stanza && /^Copyright:/ { next }
       stanza && /^License:/ { print ""; next }
       stanza && /^ / { line = substr($0, 2); if (line == ".") line = ""; print line }' \
    /usr/share/doc/fonts-liberation2/copyright
}

stage=$out/package
rm -rf "$stage"
mkdir -p "$stage"
cp "$exe" "$stage/Velkora.exe"
sign "$stage/Velkora.exe"
crlf < COPYING > "$stage/COPYING"
sed "s/@VERSION@/$version/g" resources/windows/installer/README.txt | crlf | bom > "$stage/README.txt"
font_licence | crlf > "$stage/Liberation-Sans-OFL.txt"
scripts/licences.py notice windows | crlf | bom > "$stage/LICENCES.txt"
chmod 644 "$stage"/*
chmod 755 "$stage/Velkora.exe"
touch -d "@$epoch" "$stage"/*

rm -f "$zip_file"
(
  cd "$stage"
  # -X: no owner or extra time fields; -D: no folder entries; UTC for the
  # DOS times, so that the zone of the machine does not change the bytes.
  mapfile -t entries < <(printf '%s\n' * | LC_ALL=C sort)
  TZ=UTC zip -q -X -D -9 "$OLDPWD/$zip_file" "${entries[@]}"
)

makensis -V2 -INPUTCHARSET UTF8 \
  -DVERSION="$version" -DVERSION4="$version4" -DSTAGE="$PWD/$stage" -DICON="$PWD/$icon" \
  -DOUTFILE="$PWD/$setup_file" resources/windows/installer/Velkora.nsi
sign "$setup_file"

scripts/windows-msi.sh "$stage" "$icon" "$msi_file" >/dev/null
sign "$msi_file"

for file in "$exe" "$zip_file" "$setup_file" "$msi_file"; do
  printf '%-45s %9d bytes\n' "$file" "$(stat -c %s "$file")"
done
