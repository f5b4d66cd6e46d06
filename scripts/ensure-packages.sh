#!/usr/bin/env bash
# Installs the Debian packages that are missing, as root, without questions.
# Usage: ensure-packages.sh PACKAGE...
set -euo pipefail

missing=()
for package in "$@"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$package")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing missing packages: ${missing[*]}"
if [ "$(id -u)" -eq 0 ]; then
  as_root=()
elif command -v sudo >/dev/null 2>&1 && sudo -n true 2>/dev/null; then
  as_root=(sudo -n)
else
  echo "error: these Debian packages are missing and I cannot install them without root:" >&2
  echo "  ${missing[*]}" >&2
  echo "Run as root, or install them with: sudo apt-get install ${missing[*]}" >&2
  exit 1
fi

export DEBIAN_FRONTEND=noninteractive
# Another build may be installing at the same moment: wait for its lock.
apt=(apt-get -o DPkg::Lock::Timeout=900)
if ! "${as_root[@]}" "${apt[@]}" install -y -q --no-install-recommends "${missing[@]}"; then
  "${as_root[@]}" "${apt[@]}" update -q
  "${as_root[@]}" "${apt[@]}" install -y -q --no-install-recommends "${missing[@]}" || {
    echo "error: apt-get could not install: ${missing[*]}" >&2
    exit 1
  }
fi
