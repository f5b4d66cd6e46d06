#!/usr/bin/env bash
# Builds every artefact of a release of the commit checked out into dist/:
#   velkora_<version>_amd64.deb, velkora_<version>_arm64.deb   Debian packages
#   Velkora-<version>-windows-x64.zip, Velkora-<version>-setup.exe
#   velkora-<version>-site.tar.gz   the site, for any web server
#   velkora.html                    the program as one page
#   velkora-<version>.tar.gz        the source (git archive)
#   <artefact>.cdx.json             each one's bill of materials (CycloneDX 1.6)
#   SHA256SUMS                      over all of them
#   SHA256SUMS.asc                  its detached OpenPGP signature, with VELKORA_GPG_KEY
# The same commit gives the same bytes, wherever and whenever it is built:
# every time stamp is the commit's (SOURCE_DATE_EPOCH). Build folders that
# exist already (a test run's) are used as they are; missing ones are made
# without tests and benchmarks. Installs what is missing (apt-get, as root).
#   VELKORA_GPG_KEY: the OpenPGP key (as gpg's --local-user names it, from
#     GNUPGHOME or ~/.gnupg) that signs SHA256SUMS
#   VELKORA_AUTHENTICODE_CERT, _KEY, _PASSWORD: sign the Windows exe and
#     installer (see scripts/windows-package.sh)
# Usage: scripts/release.sh
set -euo pipefail
cd "$(dirname "$0")/.."
git diff --quiet HEAD -- ||
  { echo "error: the tree has uncommitted changes; a release is built from a commit" >&2; exit 1; }
version=$(scripts/version.sh)
export SOURCE_DATE_EPOCH=${SOURCE_DATE_EPOCH:-$(git log -1 --format=%ct)}
export VELKORA_CONFIGURE_ARGS="-DVELKORA_TESTS=OFF -DVELKORA_BENCHMARKS=OFF"
# As dpkg-buildpackage does: the packages' members get their modes from it.
umask 022
scripts/ensure-packages.sh git tar gzip python3-debian coreutils
[ -z "${VELKORA_GPG_KEY:-}" ] || scripts/ensure-packages.sh gnupg

# Build folders made before a package upgrade hold objects compiled against
# the headers it replaced, which make does not see.
scripts/stale-objects.py build build-aarch64 build-windows build-web

echo "== Debian package, amd64"
scripts/package.sh --no-install
echo "== Debian package, arm64"
scripts/aarch64.sh
echo "== Windows"
scripts/windows.sh
echo "== The browser version"
scripts/web.sh --no-serve

dist=dist
rm -rf "$dist"
mkdir "$dist"
cp "build/velkora_${version}_amd64.deb" "build-aarch64/velkora_${version}_arm64.deb" \
   "build-windows/Velkora-$version-windows-x64.zip" "build-windows/Velkora-$version-setup.exe" \
   build-web/velkora.html "$dist/"
site=velkora-$version-site
tar --create --directory build-web --transform "s|^site|$site|" --sort=name --format=ustar \
    --mtime="@$SOURCE_DATE_EPOCH" --owner=0 --group=0 --numeric-owner --mode='u=rwX,go=rX' site |
  gzip -9 -n > "$dist/$site.tar.gz"
git archive --format=tar.gz --prefix="velkora-$version/" -o "$dist/velkora-$version.tar.gz" HEAD

# Each artefact's bill of materials names what it carries.
declare -A kind=(
  ["velkora_${version}_amd64.deb"]=deb ["velkora_${version}_arm64.deb"]=deb
  ["Velkora-$version-windows-x64.zip"]=windows ["Velkora-$version-setup.exe"]=windows
  ["$site.tar.gz"]=web [velkora.html]=web ["velkora-$version.tar.gz"]=source
)
for artefact in "${!kind[@]}"; do
  scripts/licences.py bom "${kind[$artefact]}" "$dist/$artefact" > "$dist/$artefact.cdx.json"
done

sums=$(cd "$dist" && find . -maxdepth 1 -type f -printf '%f\n' | LC_ALL=C sort | xargs sha256sum --)
echo "$sums" > "$dist/SHA256SUMS"
if [ -n "${VELKORA_GPG_KEY:-}" ]; then
  gpg --batch --yes --local-user "$VELKORA_GPG_KEY" --armor --detach-sign \
    --output "$dist/SHA256SUMS.asc" "$dist/SHA256SUMS"
fi
echo "== $dist/"
(cd "$dist" && ls -l --time-style=+ | tail -n +2 | awk '{ printf "%10d  %s\n", $5, $NF }')
