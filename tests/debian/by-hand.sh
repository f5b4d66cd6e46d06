#!/usr/bin/env bash
# By hand, in any Debian release (unstable, say): a fresh minimal system of
# RELEASE beside this one with a copy of the tree, tests/debian/suites.sh's
# STEPs run there in turn, then torn down. The step web builds the browser
# version (from an image that reads source packages too) and leaves the site
# in build/RELEASE-web/.
# Usage: tests/debian/by-hand.sh RELEASE STEP...   (STEP: build, test, web)
set -euo pipefail
cd "$(dirname "$0")/../.."
[ $# -ge 2 ] || { echo "usage: tests/debian/by-hand.sh RELEASE build|test|web..." >&2; exit 2; }
release=$1; shift
scripts/ensure-packages.sh debian-chroot
if [[ " $* " == *" web "* ]]; then
  image=$(scripts/debian-chroot.sh image --sources "$release" debian-suites debian-web)
else
  image=$(scripts/debian-chroot.sh image "$release" debian-suites)
fi
root=$(mktemp -d "${TMPDIR:-/tmp}/velkora-$release.XXXXXX")
rmdir "$root"
trap 'scripts/debian-chroot.sh teardown "$root"' EXIT
scripts/debian-chroot.sh setup "$root" "$image"
if [[ " $* " == *" web "* ]]; then
  # The browser's dependencies built there are kept with this machine's,
  # outside the tree, keyed by their versions and the compiler's as here.
  deps=${VELKORA_CACHE:-$HOME/.cache/velkora}/web-deps
  mkdir -p "$deps" "$root/root/.cache/velkora/web-deps"
  mount --bind "$deps" "$root/root/.cache/velkora/web-deps"
fi
mkdir "$root/velkora"
git ls-files -z --cached --others --exclude-standard |
  while IFS= read -r -d '' file; do [ -e "$file" ] && printf '%s\0' "$file"; done |
  tar --null -T - -cf - | tar -C "$root/velkora" -xf -
scripts/debian-chroot.sh run "$root" sh -c '. /etc/os-release; echo "== $PRETTY_NAME"'
for step in "$@"; do
  echo "== $step"
  scripts/debian-chroot.sh run "$root" /velkora/tests/debian/suites.sh "$step"
  if [ "$step" = web ]; then
    rm -rf "build/$release-web"
    mkdir -p "build/$release-web"
    cp -r "$root/velkora/build-web/site" "$root/velkora/build-web/velkora.html" "build/$release-web/"
  fi
done
