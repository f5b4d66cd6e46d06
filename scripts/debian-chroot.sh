#!/usr/bin/env bash
# Minimal Debian systems of other releases beside this one, made by
# mmdebstrap from the mirror this system uses, for building and testing there.
#   image [--sources] RELEASE JOB...
#                          makes (once) the image of RELEASE with the packages
#                          of the jobs for that release, and prints its path;
#                          with --sources its apt also reads the mirror's
#                          source packages (for apt-get source)
#   setup DIR IMAGE        unpacks the image into DIR (which must not exist)
#                          and mounts /proc, /sys and /dev there
#   run DIR COMMAND...     runs COMMAND as root inside, in a clean environment
#   apt-get DIR ARGUMENT...
#                          runs apt-get inside, one at a time among the
#                          systems of the release on this machine
#   teardown DIR           stops the processes whose root is DIR (by their
#                          id), unmounts everything below DIR, then removes it
#
# An image is cached outside the tree (${VELKORA_CACHE:-~/.cache/velkora}/
# debian/), keyed by the release's date on the mirror, which changes only
# with a point release for a stable one, and by its packages. Its apt keeps
# what it downloads in a cache folder of the release's, bound in by setup.
# The mirror: VELKORA_DEBIAN_MIRROR, else the one this system's apt takes its
# own release from. Releases whose Release file has expired on the mirror
# (unstable, testing) are read all the same.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
cache=${VELKORA_CACHE:-$HOME/.cache/velkora}/debian

fail() { echo "error: $*" >&2; exit 1; }

mirror() {
  if [ -n "${VELKORA_DEBIAN_MIRROR:-}" ]; then echo "${VELKORA_DEBIAN_MIRROR%/}"; return; fi
  local own uri
  own=$(. /etc/os-release && echo "$VERSION_CODENAME")
  uri=$(apt-get indextargets --format '$(REPO_URI) $(RELEASE) $(COMPONENT)' 'Created-By: Packages' |
        awk -v own="$own" '$2 == own && $3 == "main" { print $1; exit }')
  [ -n "$uri" ] || fail "no mirror of $own in apt's sources: set VELKORA_DEBIAN_MIRROR"
  echo "${uri%/}"
}

image() {
  local sources=false
  if [ "$1" = --sources ]; then sources=true; shift; fi
  local release=$1; shift
  local mirror packages date key path staged
  mirror=$(mirror)
  local lists=("deb $mirror $release main")
  ! $sources || lists+=("deb-src $mirror $release main")
  mapfile -t packages < <(VELKORA_DEBIAN_RELEASE=$release "$here/ensure-packages.sh" --list "$@")
  date=$(python3 - "$mirror/dists/$release/InRelease" <<'EOF'
import email.utils, sys, urllib.request
with urllib.request.urlopen(sys.argv[1], timeout=60) as response:
    for line in response.read().decode('utf-8', 'replace').splitlines():
        if line.startswith('Date:'):
            print(email.utils.parsedate_to_datetime(line[5:].strip()).strftime('%Y%m%dT%H%M%SZ'))
            break
EOF
)
  [ -n "$date" ] || fail "no date in $mirror/dists/$release/InRelease"
  # Kept in the image: the package lists, for apt inside.
  local options=(--variant=apt --components=main --skip=cleanup/apt/lists
                 --aptopt='Acquire::Check-Valid-Until "false"' --aptopt='APT::Install-Recommends "false"')
  key=$( { echo "$mirror"; ! $sources || echo deb-src; printf '%s\n' "${options[@]}"; printf '%s\n' "${packages[@]}" | sort; } |
        sha256sum | cut -c1-12)
  path=$cache/$release-$key-$date.tar
  if [ ! -f "$path" ]; then
    source "$here/cache-lock.sh"
    cache_lock "$cache"
    if [ ! -f "$path" ]; then
      staged=$(cache_work_dir "$cache")
      echo "== A minimal $release of $date from $mirror, with ${#packages[@]} packages" >&2
      local include
      include=$(IFS=,; echo "${packages[*]}")
      mmdebstrap "${options[@]}" ${include:+--include="$include"} "$release" "$staged/image.tar" "${lists[@]}" >&2
      # The same system's older images go: a point release replaces them.
      rm -f "$cache/$release-$key"-*.tar
      mv "$staged/image.tar" "$path"
      rm -rf "$staged"
    fi
  fi
  echo "$path"
}

# The mount points below DIR, deepest first.
mounts_below() {
  local dir=$1
  awk -v dir="$dir" '{ gsub(/\\040/, " ", $5); if ($5 == dir || index($5, dir "/") == 1) print $5 }' \
    /proc/self/mountinfo | sort -r
}

setup() {
  local dir=$1 image=$2 release name major minor
  [ ! -e "$dir" ] || fail "$dir is there already"
  [ -f "$image" ] || fail "no image $image"
  mkdir -p "$dir"
  dir=$(cd "$dir" && pwd -P)
  tar -C "$dir" -xf "$image"
  release=$(basename "$image"); release=${release%%-*}
  # A /dev of its own, none of this system's devices bound in: a removal
  # that went wrong could not reach them.
  mount -t proc proc "$dir/proc"
  mount -t sysfs -o ro sysfs "$dir/sys"
  mount -t tmpfs -o mode=755,nosuid tmpfs "$dir/dev"
  local node
  for node in null:1:3 zero:1:5 full:1:7 random:1:8 urandom:1:9 tty:5:0; do
    IFS=: read -r name major minor <<< "$node"
    mknod -m 666 "$dir/dev/$name" c "$major" "$minor"
  done
  mkdir "$dir/dev/pts" "$dir/dev/shm"
  mount -t devpts -o newinstance,ptmxmode=666,mode=620 devpts "$dir/dev/pts"
  ln -s pts/ptmx "$dir/dev/ptmx"
  mount -t tmpfs -o mode=1777,nosuid,nodev tmpfs "$dir/dev/shm"
  ln -s /proc/self/fd "$dir/dev/fd"
  mkdir -p "$cache/archives-$release/partial" "$dir/var/cache/apt/archives"
  mount --bind "$cache/archives-$release" "$dir/var/cache/apt/archives"
  cp /etc/resolv.conf "$dir/etc/resolv.conf" 2>/dev/null || true
}

run() {
  local dir=$1; shift
  chroot "$dir" /usr/bin/env -i PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
    HOME=/root LANG=C.UTF-8 TERM=dumb DEBIAN_FRONTEND=noninteractive "$@"
}

# The release's download folder is bound into every system of it on the
# machine, other test runs' too, and apt gives up at once on its lock
# ("Could not get lock /var/cache/apt/archives/lock") where another apt
# holds it: they take turns on a lock of our own in that folder.
apt_get() {
  local dir=$1; shift
  source "$here/cache-lock.sh"
  cache_lock "$dir/var/cache/apt/archives"
  run "$dir" apt-get "$@"
}

# The processes whose root is DIR, by their ids.
rooted_in() {
  local dir=$1 entry pid
  for entry in /proc/[0-9]*; do
    pid=${entry#/proc/}
    [ "$(readlink "$entry/root" 2>/dev/null)" = "$dir" ] && echo "$pid"
  done
  return 0
}

teardown() {
  local dir=$1 pids mount _
  [ -d "$dir" ] || return 0
  dir=$(cd "$dir" && pwd -P)
  [ "$dir" != / ] || fail "not tearing down /"
  for signal in TERM KILL; do
    mapfile -t pids < <(rooted_in "$dir")
    [ ${#pids[@]} -gt 0 ] || break
    kill -s "$signal" "${pids[@]}" 2>/dev/null || true
    for _ in $(seq 50); do
      [ -z "$(rooted_in "$dir")" ] && break
      sleep 0.1
    done
  done
  [ -z "$(rooted_in "$dir")" ] || fail "processes still run in $dir: $(rooted_in "$dir" | tr '\n' ' ')"
  while read -r mount; do
    [ -n "$mount" ] || continue
    umount "$mount" 2>/dev/null || umount -l "$mount"
  done < <(mounts_below "$dir")
  [ -z "$(mounts_below "$dir")" ] || fail "still mounted below $dir: $(mounts_below "$dir" | tr '\n' ' ')"
  # One file system only: whatever is still bound in stays untouched.
  rm -rf --one-file-system "$dir"
}

action=${1:-}
shift || true
case $action in
  image) [ $# -ge 1 ] || fail "usage: debian-chroot.sh image [--sources] RELEASE JOB..."; image "$@" ;;
  setup) [ $# -eq 2 ] || fail "usage: debian-chroot.sh setup DIR IMAGE"; setup "$@" ;;
  run) [ $# -ge 2 ] || fail "usage: debian-chroot.sh run DIR COMMAND..."; run "$@" ;;
  apt-get) [ $# -ge 2 ] || fail "usage: debian-chroot.sh apt-get DIR ARGUMENT..."; apt_get "$@" ;;
  teardown) [ $# -eq 1 ] || fail "usage: debian-chroot.sh teardown DIR"; teardown "$1" ;;
  *) echo "usage: scripts/debian-chroot.sh image|setup|run|apt-get|teardown ..." >&2; exit 2 ;;
esac
