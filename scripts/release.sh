#!/usr/bin/env bash
# Builds every artefact of a release of the commit checked out into dist/:
#   velkora_<version>_amd64.deb, velkora_<version>_arm64.deb   Debian packages
#   Velkora-<version>-windows-x64.zip, Velkora-<version>-setup.exe,
#   Velkora-<version>-x64.msi
#   velkora-<version>-site.tar.gz   the site, for any web server
#   velkora.html                    the program as one page
#   velkora-<version>.tar.gz        the source (git archive)
#   <artefact>.cdx.json             each one's bill of materials (CycloneDX 1.6)
#   velkora-<version>.buildinfo     the machine that built them: its architecture,
#                                   SOURCE_DATE_EPOCH and every Debian package used
#   winget/                         the Windows package manager's manifests
#   SHA256SUMS                      over all of them
#   SHA256SUMS.asc                  its detached OpenPGP signature, with VELKORA_GPG_KEY
# The same commit gives the same bytes, wherever and whenever it is built:
# every time stamp is the commit's (SOURCE_DATE_EPOCH), on a machine with the
# same packages (the buildinfo lists them). Build folders that exist already
# (a test run's) are used as they are; missing ones are made without tests and
# benchmarks. Installs what is missing (apt-get, as root) before it builds
# anything, and fails if a package changes while it builds.
#   VELKORA_GPG_KEY: the OpenPGP key (as gpg's --local-user names it, from
#     GNUPGHOME or ~/.gnupg) that signs SHA256SUMS
#   VELKORA_AUTHENTICODE_CERT, _KEY, _PASSWORD: sign the Windows exe and
#     installers (see scripts/windows-package.sh)
#   VELKORA_RELEASE_URL: the folder the release's files are published in,
#     for the winget manifests' installer URLs (default a placeholder,
#     https://velkora.invalid/releases/<version>)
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

# Every package first: one installed by a build halfway through can upgrade
# what an earlier build used.
package_jobs=(release)
[ -z "${VELKORA_GPG_KEY:-}" ] || package_jobs+=(openpgp)
[ -z "${VELKORA_AUTHENTICODE_CERT:-}${VELKORA_AUTHENTICODE_KEY:-}" ] || package_jobs+=(authenticode)
scripts/ensure-packages.sh "${package_jobs[@]}"
# (The buildinfo lists them and all they depend on.)
package_list=$(scripts/ensure-packages.sh --list "${package_jobs[@]}")
mapfile -t packages <<< "$package_list"
source scripts/package-state.sh
installed_before=$(mktemp)
trap 'rm -f "$installed_before"' EXIT
package_state > "$installed_before"
# A test run's folders were built against the packages it held; after a
# change, their objects are not what these packages would make.
[ ! -f build/package-state ] ||
  packages_unchanged build/package-state "since a test run built the folders here (remove them, or run scripts/test.sh again)"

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
packages_unchanged "$installed_before" "while the release was built"
cp "build/velkora_${version}_amd64.deb" "build-aarch64/velkora_${version}_arm64.deb" \
   "build-windows/Velkora-$version-windows-x64.zip" "build-windows/Velkora-$version-setup.exe" \
   "build-windows/Velkora-$version-x64.msi" build-web/velkora.html "$dist/"
site=velkora-$version-site
tar --create --directory build-web --transform "s|^site|$site|" --sort=name --format=ustar \
    --mtime="@$SOURCE_DATE_EPOCH" --owner=0 --group=0 --numeric-owner --mode='u=rwX,go=rX' site |
  gzip -9 -n > "$dist/$site.tar.gz"
git archive --format=tar.gz --prefix="velkora-$version/" -o "$dist/velkora-$version.tar.gz" HEAD

# Each artefact's bill of materials names what it carries.
declare -A kind=(
  ["velkora_${version}_amd64.deb"]=deb ["velkora_${version}_arm64.deb"]=deb
  ["Velkora-$version-windows-x64.zip"]=windows ["Velkora-$version-setup.exe"]=windows
  ["Velkora-$version-x64.msi"]=windows
  ["$site.tar.gz"]=web [velkora.html]=web ["velkora-$version.tar.gz"]=source
)
for artefact in "${!kind[@]}"; do
  scripts/licences.py bom "${kind[$artefact]}" "$dist/$artefact" > "$dist/$artefact.cdx.json"
done

scripts/buildinfo.py "$version" "${packages[@]}" > "$dist/velkora-$version.buildinfo"
msi_property() { msiinfo export "$dist/Velkora-$version-x64.msi" Property | tr -d '\r' | awk -F'\t' -v name="$1" '$1 == name { print $2 }'; }
scripts/winget.py "$dist" "$version" "$(msi_property ProductCode)" "$(msi_property UpgradeCode)"

sums=$(cd "$dist" && find . -type f -printf '%P\n' | LC_ALL=C sort | xargs sha256sum --)
echo "$sums" > "$dist/SHA256SUMS"
if [ -n "${VELKORA_GPG_KEY:-}" ]; then
  gpg --batch --yes --local-user "$VELKORA_GPG_KEY" --armor --detach-sign \
    --output "$dist/SHA256SUMS.asc" "$dist/SHA256SUMS"
fi
echo "== $dist/"
(cd "$dist" && find . -type f -printf '%10s  %P\n' | LC_ALL=C sort -k2)
