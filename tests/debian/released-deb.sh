#!/usr/bin/env bash
# The package built here, as it is released, installed by apt on bare Debian
# 12 and 13 (scripts/debian-chroot.sh: nothing but apt, a virtual X server
# and what takes the pictures), each release's window at 100 % and 150 % of
# a 1920 x 1080 screen (Xft.dpi 96 and 144) taken, and Debian 13's compared
# with Debian 12's pixel for pixel: the whole window at 100 %, the plot at
# 150 %. The pictures go to ARTIFACTS.
# Usage: tests/debian/released-deb.sh [DEB]   (default the newest build/velkora_*_amd64.deb)
#   RELEASES: the releases, the first the one the others are compared with
#     (default "bookworm trixie"; by hand, say, "bookworm sid")
set -euo pipefail
cd "$(dirname "$0")/../.."
deb=${1:-$(ls -t build/velkora_*_amd64.deb 2>/dev/null | head -1)}
[ -f "$deb" ] || { echo "error: no package; build it first (scripts/package.sh)" >&2; exit 1; }
artifacts=${ARTIFACTS:-build/artifacts}/released-deb
mkdir -p "$artifacts"
scripts/ensure-packages.sh debian-chroot
# The window's size at each DPI: 1x fits the screen at 150 % too.
declare -A size=([96]=884x642 [144]=884x642)

root=""
trap '[ -z "$root" ] || scripts/debian-chroot.sh teardown "$root"' EXIT
failed=0
read -ra releases <<< "${RELEASES:-bookworm trixie}"
for release in "${releases[@]}"; do
  image=$(scripts/debian-chroot.sh image "$release" debian-bare)
  root=$(mktemp -d "${TMPDIR:-/tmp}/velkora-$release.XXXXXX")
  rmdir "$root"
  scripts/debian-chroot.sh setup "$root" "$image"
  mkdir -p "$root/check/scripts" "$root/check/tests/debian"
  cp scripts/xvfb.sh scripts/xvfb-server "$root/check/scripts/"
  cp tests/debian/window.sh "$root/check/tests/debian/"
  cp "$deb" "$root/check/"
  echo "== $(basename "$deb") on a bare $release"
  inside=/check/$(basename "$deb")
  scripts/debian-chroot.sh run "$root" apt-get install -y -q "$inside" > "$artifacts/$release-apt.log" 2>&1 ||
    { tail -20 "$artifacts/$release-apt.log" >&2; echo "FAILED: apt did not install it on $release" >&2; exit 1; }
  scripts/debian-chroot.sh run "$root" dpkg-query -W velkora
  for dpi in 96 144; do
    got=$(scripts/debian-chroot.sh run "$root" /check/tests/debian/window.sh "$dpi" "/check/window-$dpi" | tail -1)
    rm -f "$artifacts/$release-$dpi"-*.xwd
    for picture in "$root/check/window-$dpi"-*.xwd; do
      cp "$picture" "$artifacts/$release-$dpi-${picture##*-}"
    done
    echo "$release at $dpi dpi: the window opened, $got"
    [ "$got" = "${size[$dpi]}" ] || { echo "FAILED: $release at $dpi dpi: $got, not ${size[$dpi]}" >&2; failed=1; }
  done
  scripts/debian-chroot.sh teardown "$root"
  root=""
done

# Each release's pictures of a window, the text cursor shown and hidden.
pictures() { ls "$artifacts/$1"-*.xwd | paste -sd,; }
same() { python3 tests/debian/same-picture.py "$(pictures "${releases[0]}-$1")" "$(pictures "$other-$1")" "${@:2}"; }
for other in "${releases[@]:1}"; do
  same 96 || { echo "FAILED: at 100 % $other's window differs from ${releases[0]}'s" >&2; failed=1; }
  # At 150 % the plot (from column 241 on) is the same; the panel's texts,
  # which Qt draws in the system's Liberation Sans at a smaller size there, are
  # drawn otherwise by Qt 6.8 than by 6.4 (with Debian 12's font files too):
  # shown, not yet the same.
  same 144 241 || { echo "FAILED: at 150 % $other's plot differs from ${releases[0]}'s" >&2; failed=1; }
  echo "at 150 %, the whole window: $(same 144 | sed -n 1p || true)"
done
[ "$failed" -eq 0 ] || exit 1
echo "ok: $(basename "$deb") installs on bare ${releases[*]}: the same window at 100 %, the same plot at 150 %"
