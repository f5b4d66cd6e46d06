#!/usr/bin/env bash
# Installs Velkora into a staging folder and checks its desktop entry and
# AppStream metadata, builds the Debian package and runs the platform's
# checks on it (scripts/package-checks.sh), installs that package with apt
# and starts the installed program on a virtual X server.
# Usage: scripts/package.sh [--no-install]   (--no-install: stop at the package)
set -euo pipefail
cd "$(dirname "$0")/.."
install=true
case ${1:-} in
  --no-install) install=false ;;
  "") ;;
  *) echo "usage: scripts/package.sh [--no-install]" >&2; exit 2 ;;
esac
scripts/ensure-packages.sh build run package
scripts/build.sh

stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT
cmake --install build --prefix "$stage/usr" >/dev/null
echo "== Installed files"
(cd "$stage" && find . -type f | sort)
desktop-file-validate "$stage/usr/share/applications/org.velkora.Velkora.desktop"
appstreamcli validate --no-net "$stage/usr/share/metainfo/org.velkora.Velkora.metainfo.xml"
rm -rf "$stage"
trap - EXIT

echo "== Debian package"
(cd build && cpack -G DEB >/dev/null)
deb=$(ls -t build/velkora_*.deb | head -1)
dpkg-deb --field "$deb" Package Version Architecture Depends
scripts/package-checks.sh "$deb"
$install || exit 0

if [ "$(id -u)" -ne 0 ]; then
  echo "Not root: skipping the apt install of $deb."
  exit 0
fi
echo "== apt install and start"
DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=900 install -y -q "./$deb" >/dev/null
source scripts/xvfb.sh
# On the screen, whatever platform the caller's tests asked Qt for.
env -u QT_QPA_PLATFORM /usr/bin/velkora &
program=$!
window=$(velkora_window) || { kill "$program"; exit 1; }
# "Beenden" ends it with exit code 0.
xdotool mousemove --window "$window" 112 556 click 1
wait "$program"
echo "The installed /usr/bin/velkora started and ended with exit code $?."
