#!/usr/bin/env bash
# The package built here, as it is released, installed by apt on bare Debian
# 12 and 13 (scripts/debian-chroot.sh: nothing but apt, a virtual X server
# and what takes the pictures), each release's window taken at 100 %, 125 %,
# 150 % and 200 % (Xft.dpi 96, 120, 144, 192), and Debian 13's compared with
# Debian 12's pixel for pixel; within each release, the windows drawn at 1x
# compared with the one at 100 %. The pictures go to ARTIFACTS.
# Usage: tests/debian/released-deb.sh [DEB]   (default the newest build/velkora_*_amd64.deb)
#   RELEASES: the releases, the first the one the others are compared with
#     (default "bookworm trixie"; by hand, say, "bookworm sid")
#   REFERENCE: the pictures ARTIFACTS holds already (a release's, taken by an
#     earlier run) that every release's are compared with instead
#   TAG: added to the release in the pictures' names (REFERENCE's aside),
#     for a package built elsewhere (say "-built-there")
set -euo pipefail
cd "$(dirname "$0")/../.."
deb=${1:-$(ls -t build/velkora_*_amd64.deb 2>/dev/null | head -1)}
[ -f "$deb" ] || { echo "error: no package; build it first (scripts/package.sh)" >&2; exit 1; }
artifacts=${ARTIFACTS:-build/artifacts}/released-deb
mkdir -p "$artifacts"
scripts/ensure-packages.sh debian-chroot
# The desktop's scales, each on a screen and with the window's size there:
# 100 %, 125 % and 150 % on 1920 x 1080 at 1x (at 150 % the doubled window
# would not fit), 200 % on 3840 x 2160 at 2x.
dpis=(96 120 144 192)
declare -A screen=([96]=1920x1080 [120]=1920x1080 [144]=1920x1080 [192]=3840x2160)
declare -A size=([96]=884x642 [120]=884x642 [144]=884x642 [192]=1768x1284)

root=""
trap '[ -z "$root" ] || scripts/debian-chroot.sh teardown "$root"' EXIT
failed=0
read -ra releases <<< "${RELEASES:-bookworm trixie}"
tag=${TAG:-}
reference=${REFERENCE:-}
if [ -n "$reference" ]; then
  ls "$artifacts/$reference"-96-*.xwd > /dev/null 2>&1 ||
    { echo "error: no pictures of $reference in $artifacts; run tests/debian/released-deb.sh first" >&2; exit 1; }
fi
for release in "${releases[@]}"; do
  image=$(scripts/debian-chroot.sh image "$release" debian-bare)
  root=$(mktemp -d "${TMPDIR:-/tmp}/velkora-$release.XXXXXX")
  rmdir "$root"
  scripts/debian-chroot.sh setup "$root" "$image"
  mkdir -p "$root/check/scripts" "$root/check/tests/debian"
  cp scripts/xvfb.sh scripts/xvfb-server "$root/check/scripts/"
  cp tests/debian/window.sh "$root/check/tests/debian/"
  cp "$deb" "$root/check/"
  echo "== $(basename "$deb") on a bare $release (Depends: $(dpkg-deb -f "$deb" Depends))"
  inside=/check/$(basename "$deb")
  scripts/debian-chroot.sh apt-get "$root" install -y -q "$inside" > "$artifacts/$release$tag-apt.log" 2>&1 ||
    { tail -20 "$artifacts/$release$tag-apt.log" >&2; echo "FAILED: apt did not install it on $release" >&2; exit 1; }
  scripts/debian-chroot.sh run "$root" dpkg-query -W velkora
  for dpi in "${dpis[@]}"; do
    got=$(scripts/debian-chroot.sh run "$root" /check/tests/debian/window.sh "$dpi" "/check/window-$dpi" \
            "${screen[$dpi]}" | tail -1)
    rm -f "$artifacts/$release$tag-$dpi"-*.xwd
    for picture in "$root/check/window-$dpi"-*.xwd; do
      cp "$picture" "$artifacts/$release$tag-$dpi-${picture##*-}"
    done
    echo "$release at $dpi dpi: the window opened, $got"
    [ "$got" = "${size[$dpi]}" ] || { echo "FAILED: $release at $dpi dpi: $got, not ${size[$dpi]}" >&2; failed=1; }
  done
  scripts/debian-chroot.sh teardown "$root"
  root=""
done

# Each release's pictures of a window, the text cursor shown and hidden.
pictures() { ls "$artifacts/$1"-*.xwd | paste -sd,; }
# same A B [LEFT]: whether the pictures A and B (release-dpi) are the same,
# from column LEFT on; says how they differ.
same() { python3 tests/debian/same-picture.py "$(pictures "$1")" "$(pictures "$2")" "${@:3}"; }
# The whole window must be the same on every release at every scale.
if [ -n "$reference" ]; then base=$reference others=("${releases[@]}"); else base=${releases[0]} others=("${releases[@]:1}"); fi
for other in "${others[@]}"; do
  for dpi in "${dpis[@]}"; do
    all=$(same "$base-$dpi" "$other$tag-$dpi" | sed -n 1p || true)
    echo "$other$tag at $dpi dpi, the whole window: $all"
    [[ $all == "the same "* ]] || { echo "FAILED: at $dpi dpi $other$tag's window differs from $base's" >&2; failed=1; }
  done
done
# Drawn at 1x, the window keeps its texts' size at every desktop scale: at
# 150 % it is the 100 % window, and at 125 % (where the toolkit lays the
# panel's texts out a shade otherwise) the plot is.
for release in "${releases[@]}"; do
  all=$(same "$release$tag-96" "$release$tag-144" | sed -n 1p || true)
  echo "$release$tag at 144 dpi against 96 dpi, the whole window: $all"
  [[ $all == "the same "* ]] || { echo "FAILED: on $release$tag the window at 150 % differs from 100 %'s" >&2; failed=1; }
  plot=$(same "$release$tag-96" "$release$tag-120" 241 | sed -n 1p || true)
  echo "$release$tag at 120 dpi against 96 dpi, the plot: $plot"
  [[ $plot == "the same "* ]] || { echo "FAILED: on $release$tag the plot at 125 % differs from 100 %'s" >&2; failed=1; }
done
[ "$failed" -eq 0 ] || exit 1
as=${reference:+ as $reference\'s}
echo "ok: $(basename "$deb") installs on bare ${releases[*]}: the same window at 100 %, 125 %, 150 % and 200 %$as"
