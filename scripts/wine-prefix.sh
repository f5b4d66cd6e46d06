#!/usr/bin/env bash
# Makes a 64-bit Wine prefix once, in the cache outside the tree keyed by
# Wine's version, with Wine's own fonts copied in (without them every face is
# Liberation Sans), and prints its path. Tests never run in it: they copy it.
# Usage: scripts/wine-prefix.sh   (VELKORA_CACHE: the cache folder, default ~/.cache/velkora)
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/ensure-packages.sh wine

version=$(wine --version 2>/dev/null | sed 's/[^A-Za-z0-9.+~-]\+/_/g; s/_$//')
cache=${VELKORA_CACHE:-$HOME/.cache/velkora}/wine-prefix
prefix="$cache/$version"
[ -f "$prefix/.complete" ] && { echo "$prefix"; exit 0; }

source scripts/cache-lock.sh
cache_lock "$cache"
[ -f "$prefix/.complete" ] && { echo "$prefix"; exit 0; }
work=$(cache_work_dir "$cache")
trap 'WINEPREFIX="$work/prefix" wineserver -k 2>/dev/null || true; rm -rf "$work"' EXIT
mkdir -p "$work/home"
# An empty home: the prefix gets folders of its own instead of links into
# the user's, and nothing is written outside the cache.
(
  export HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" XDG_DATA_HOME="$work/home/.local/share"
  export WINEPREFIX="$work/prefix" WINEARCH=win64 WINEDEBUG=-all
  export WINEDLLOVERRIDES="mscoree=;mshtml=;winemenubuilder.exe=d"
  wineboot -i >&2
  wineserver -w
)
cp /usr/share/wine/fonts/* "$work/prefix/drive_c/windows/Fonts/"
# The user's folders (Desktop, Documents, ...) were made links to that home:
# folders of the prefix's own instead.
find "$work/prefix/drive_c/users" -type l -lname "$work/*" | while read -r link; do
  rm "$link"; mkdir "$link"
done
rm -rf "$work/home"
cache_publish "$work/prefix" "$prefix"
echo "$prefix"
