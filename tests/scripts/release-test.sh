#!/usr/bin/env bash
# A release as the people who install it check it. scripts/release.sh here
# (on the builds the tests made), signed with a throw-away OpenPGP key and
# code-signing certificate made for this run: SHA256SUMS and both kinds of
# signature verify; each bill of materials is valid CycloneDX 1.6 and lists
# what its artefact's programs carry; the winget manifests are valid against
# their published schemas and name each installer's SHA-256; the buildinfo
# lists this machine's packages as installed. Then the same commit released again
# from a fresh clone in another folder, later, with another umask, time zone
# and locale: every artefact the same bytes (diffoscope shows where not).
# Usage: tests/scripts/release-test.sh
set -euo pipefail
cd "$(dirname "$0")/../.."
scripts/ensure-packages.sh release-test
version=$(scripts/version.sh)
work=$(mktemp -d "${TMPDIR:-/tmp}/velkora-release-test.XXXXXX")
trap 'gpgconf --homedir "$work/gnupg" --kill all 2>/dev/null || true; rm -rf "$work"' EXIT

# The bills' validator, kept by version in the cache like the browser tests' driver.
source scripts/cache-lock.sh
node_cache="${VELKORA_CACHE:-$HOME/.cache/velkora}/node"
validator="$node_cache/cyclonedx-library-10.5.1"
cache_npm "$validator" @cyclonedx/cyclonedx-library@10.5.1 ajv@8 ajv-formats@3 ajv-formats-draft2019@1 \
  spdx-expression-parse@4
winget_validator=$(scripts/node-modules.sh ajv@8.17.1 ajv-formats@3.0.1 js-yaml@4.1.0)

echo "== Throw-away signing keys"
export GNUPGHOME=$work/gnupg
mkdir -m 700 "$GNUPGHOME"
gpg --batch --quiet --passphrase '' --quick-generate-key 'Velkora release test <release-test@velkora.invalid>' \
  ed25519 sign 1d 2>/dev/null
export VELKORA_GPG_KEY=release-test@velkora.invalid
# The key with a password, as a real one has.
export VELKORA_AUTHENTICODE_PASSWORD=throw-away-$RANDOM$RANDOM
openssl req -x509 -newkey rsa:3072 -passout env:VELKORA_AUTHENTICODE_PASSWORD -days 2 -subj "/CN=Velkora release test" \
  -addext extendedKeyUsage=codeSigning -keyout "$work/code.key" -out "$work/code.pem" 2>/dev/null
export VELKORA_AUTHENTICODE_CERT=$work/code.pem VELKORA_AUTHENTICODE_KEY=$work/code.key

echo "== Release here"
scripts/release.sh
dist=$PWD/dist

echo "== SHA256SUMS and the signatures"
failed=0
fail() { echo "FAILED: $*"; failed=1; }
(cd "$dist" && sha256sum --check --strict --quiet SHA256SUMS) || fail "SHA256SUMS does not match dist/"
listed=$(cut -c67- "$dist/SHA256SUMS" | LC_ALL=C sort)
present=$(cd "$dist" && find . -type f -printf '%P\n' | grep -v '^SHA256SUMS' | LC_ALL=C sort)
[ "$listed" = "$present" ] || fail "SHA256SUMS lists $(echo $listed), dist/ holds $(echo $present)"
gpg --batch --quiet --verify "$dist/SHA256SUMS.asc" "$dist/SHA256SUMS" 2>/dev/null &&
  echo "ok: SHA256SUMS.asc is a good signature" || fail "SHA256SUMS.asc does not verify"
programs=$work/programs
zip=Velkora-$version-windows-x64.zip setup=Velkora-$version-setup.exe site=velkora-$version-site.tar.gz
msi=Velkora-$version-x64.msi
mkdir -p "$programs/$zip" "$programs/$setup" "$programs/$msi" "$programs/$site" "$programs/velkora.html"
unzip -q -d "$programs/$zip" "$dist/$zip" Velkora.exe
unzip -q -p "$dist/$zip" LICENCES.txt > "$programs/$zip.licences.txt"
7z e -bd -y -o"$programs/$setup" "$dist/$setup" Velkora.exe >/dev/null
7z e -bd -y -so "$dist/$setup" LICENCES.txt > "$programs/$setup.licences.txt"
msiextract -C "$work/msi" "$dist/$msi" >/dev/null
mv "$work/msi/Velkora/Velkora.exe" "$programs/$msi/"
mv "$work/msi/Velkora/LICENCES.txt" "$programs/$msi.licences.txt"
for signed in "$programs/$zip/Velkora.exe" "$programs/$setup/Velkora.exe" "$dist/$setup" \
              "$programs/$msi/Velkora.exe" "$dist/$msi"; do
  osslsigncode verify -CAfile "$work/code.pem" -in "$signed" >/dev/null 2>&1 &&
    echo "ok: Authenticode signature of ${signed#"$work/"}" || fail "$signed: no good Authenticode signature"
done
cmp -s "$programs/$zip/Velkora.exe" "$programs/$setup/Velkora.exe" || fail "the zip and the installer carry different exes"
cmp -s "$programs/$zip/Velkora.exe" "$programs/$msi/Velkora.exe" || fail "the zip and the MSI carry different exes"

echo "== The version, $version, in every artefact"
for deb in "velkora_${version}_amd64.deb" "velkora_${version}_arm64.deb"; do
  [ "$(dpkg-deb --field "$dist/$deb" Version)" = "$version" ] || fail "$deb: version $(dpkg-deb --field "$dist/$deb" Version)"
done
# The Windows version resources, the site's and the page's licence files, the source's folder.
msi_property() { msiinfo export "$dist/$msi" Property | tr -d '\r' | awk -F'\t' -v name="$1" '$1 == name { print $2 }'; }
IFS=. read -r v1 v2 v3 _ <<< "$version"
[ "$(msi_property ProductVersion)" = "${v1:-0}.${v2:-0}.${v3:-0}" ] || fail "$msi: ProductVersion $(msi_property ProductVersion)"
/usr/bin/python3 - "$version" "$programs/$zip/Velkora.exe" "$dist/$setup" <<'EOF_PY' || fail "a Windows version resource"
import re, sys
version = sys.argv[1]
for path in sys.argv[2:]:
    data = open(path, 'rb').read()
    # A StringFileInfo entry: its key, padding to 32 bits, its value.
    found = re.findall(rb'P\0r\0o\0d\0u\0c\0t\0V\0e\0r\0s\0i\0o\0n\0\0\0(?:\0\0)?((?:[0-9.]\0)+)\0\0', data)
    values = sorted({v.decode('utf-16-le') for v in found})
    if values != [version]:
        sys.exit(f'{path}: ProductVersion {values}')
EOF_PY
tar -x -z -O -f "$dist/$site" "velkora-$version-site/LICENCES.txt" | sed -n 1p | grep -q "^Velkora $version:" ||
  fail "the site's LICENCES.txt does not name version $version"
# (The licence comment is the page's last: its first line follows the last "<!--".)
awk '/^<!--$/ { getline; first = $0 } END { print first }' "$dist/velkora.html" | grep -q "^Velkora $version:" ||
  fail "velkora.html's licence comment does not name $version"
[ "$(tar -t -z -f "$dist/velkora-$version.tar.gz" | sed -n 1p)" = "velkora-$version/" ] || fail "the source's folder"

echo "== Bills of materials"
for deb in "velkora_${version}_amd64.deb" "velkora_${version}_arm64.deb"; do
  mkdir -p "$programs/$deb"
  dpkg-deb --fsys-tarfile "$dist/$deb" | tar -x -O ./usr/bin/velkora > "$programs/$deb/velkora"
done
# (Their names carry their content's hash.)
tar -x -z -f "$dist/$site" -C "$programs/$site" --strip-components=1 --wildcards \
  "velkora-$version-site/velkora.*.wasm" "velkora-$version-site/velkora.*.js"
tar -x -z -O -f "$dist/$site" "velkora-$version-site/LICENCES.txt" > "$programs/$site.licences.txt"
# The page without its licence comment, and the WebAssembly inside it unpacked.
/usr/bin/python3 - "$dist/velkora.html" "$programs/velkora.html" <<'EOF'
import base64, gzip, re, sys
page = open(sys.argv[1], encoding='utf-8').read()
notice = list(re.finditer(r'<!--(.*?)-->', page, re.S))[-1]
open(sys.argv[2] + '.licences.txt', 'w', encoding='utf-8').write(notice.group(1))
open(sys.argv[2] + '/page.html', 'w', encoding='utf-8').write(page[:notice.start()] + page[notice.end():])
wasm = re.search(r"atob\('([A-Za-z0-9+/=]+)'\)", page).group(1)
open(sys.argv[2] + '/velkora.wasm', 'wb').write(gzip.decompress(base64.b64decode(wasm)))
EOF
cmp -s "$programs/velkora.html/velkora.wasm" "$programs/$site"/velkora.*.wasm ||
  fail "the one page carries other WebAssembly than the site"
NODE_PATH="$validator/node_modules" node tests/scripts/release-boms.cjs "$dist" "$programs" "$version" ||
  fail "the bills of materials"

echo "== The winget manifests and the buildinfo"
NODE_PATH=$winget_validator node tests/scripts/release-winget.cjs "$dist" "$version" \
  "${VELKORA_RELEASE_URL:-https://velkora.invalid/releases/$version}" "$(msi_property ProductCode)" \
  "$(msi_property UpgradeCode)" || fail "the winget manifests"
/usr/bin/python3 tests/scripts/release-buildinfo.py "$dist/velkora-$version.buildinfo" "$dist" HEAD ||
  fail "the buildinfo"

echo "== The same commit released again elsewhere"
commit=$(git rev-parse HEAD)
other=$work/elsewhere/velkora-again
locale=de_DE.UTF-8
locale -a | grep -qix de_DE.utf8 || locale=C.UTF-8
(
  # The checkout's files readable by their owner alone.
  umask 0077
  git clone -q --no-checkout "$PWD" "$other"
  git -C "$other" checkout -q --detach "$commit"
  cd "$other"
  export TZ=Pacific/Chatham LC_ALL=$locale LANG=$locale
  scripts/release.sh > "$work/elsewhere.log" 2>&1
) || { tail -n 40 "$work/elsewhere.log"; fail "the second release failed"; exit 1; }
different=()
files() { (cd "$1" && find . -type f -printf '%P\n' | LC_ALL=C sort); }
for name in $(files "$dist"); do
  # An OpenPGP signature is dated by when it is made.
  [ "$name" = SHA256SUMS.asc ] && continue
  cmp -s "$dist/$name" "$other/dist/$name" || different+=("$name")
done
[ "$(files "$dist")" = "$(files "$other/dist")" ] || fail "the two releases hold other files"
if [ ${#different[@]} -eq 0 ]; then
  echo "ok: all $(files "$dist" | grep -vc '^SHA256SUMS.asc$') files the same bytes from $other"
else
  fail "differ between the two releases: ${different[*]}"
  scripts/ensure-packages.sh release-diff
  for name in "${different[@]}"; do
    echo "-- diffoscope $name (the first 60 lines)"
    diffoscope --no-progress --text - "$dist/$name" "$other/dist/$name" 2>/dev/null | head -n 60 || true
  done
fi
exit $failed
