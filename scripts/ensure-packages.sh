#!/usr/bin/env bash
# Installs the Debian packages of the jobs given (scripts/packages.list) that
# are missing, as root, without questions.
# Usage: scripts/ensure-packages.sh JOB...
#        scripts/ensure-packages.sh --list JOB...   prints their packages, one a line; installs nothing
#   VELKORA_PACKAGE_LIST: the list read (default scripts/packages.list)
#   VELKORA_PACKAGE_STATE: set by a run that installed everything it uses
#     first (scripts/package-state.sh); a missing package then fails, since
#     an install half-way through a run changes what it compiled against
#   VELKORA_DEBIAN_RELEASE: the Debian release whose packages are meant
#     (default this system's codename, from /etc/os-release)
set -euo pipefail

fail() { echo "error: $*" >&2; exit 1; }

list_only=false
if [ "${1:-}" = --list ]; then list_only=true; shift; fi
[ $# -gt 0 ] || { echo "usage: scripts/ensure-packages.sh [--list] JOB..." >&2; exit 2; }
# (No dirname: the listing needs nothing but bash.)
here=${BASH_SOURCE[0]%/*}
[ "$here" != "${BASH_SOURCE[0]}" ] || here=.
list=${VELKORA_PACKAGE_LIST:-$here/packages.list}
[ -f "$list" ] || fail "no package list at $list"

declare -A items=()
jobs=()
job="" number=0
while IFS= read -r line || [ -n "$line" ]; do
  number=$((number + 1))
  line=${line%%#*}
  [[ $line =~ ^[[:space:]]*$ ]] && continue
  if [[ $line =~ ^([a-z0-9][a-z0-9-]*):(.*)$ ]]; then
    job=${BASH_REMATCH[1]}
    [ -z "${items[$job]+set}" ] || fail "$list:$number: the job $job is there twice"
    items[$job]=${BASH_REMATCH[2]}
    jobs+=("$job")
  elif [[ $line =~ ^[[:space:]] ]] && [ -n "$job" ]; then
    items[$job]+=" $line"
  else
    fail "$list:$number: neither 'job: package...' nor a line going on with one"
  fi
done < "$list"

release=${VELKORA_DEBIAN_RELEASE:-}
if [ -z "$release" ] && [ -r /etc/os-release ]; then
  release=$(. /etc/os-release && echo "${VERSION_CODENAME:-}")
fi
# for_release QUALIFIER: whether a package/QUALIFIER is this release's:
# RELEASE,... only on those, !RELEASE,... on every other.
for_release() {
  local wanted=$1 negate=false
  if [[ $wanted == '!'* ]]; then negate=true; wanted=${wanted#!}; fi
  if [[ ,$wanted, == *,"$release",* ]]; then ! $negate; else $negate; fi
}

packages=()
declare -A seen=() open=()
# resolve JOB WHERE: JOB's packages onto packages, each once, in the order met.
resolve() {
  local job=$1 where=$2 item words
  [ -n "${items[$job]+set}" ] ||
    fail "unknown job '$job'$where; the jobs in $list: ${jobs[*]}"
  [ -z "${open[$job]:-}" ] || fail "the job $job takes itself in ($list)"
  if [[ $job == *-sources ]] && ! $list_only; then
    fail "$job lists source packages, fetched by scripts/source-packages.sh, not installed"
  fi
  # A node of another origin with its own npm stands in for Debian's.
  if [ "$job" = node ] && command -v node >/dev/null && command -v npm >/dev/null; then return 0; fi
  open[$job]=1
  read -ra words <<< "${items[$job]}"
  for item in "${words[@]}"; do
    if [[ $item == @* ]]; then
      resolve "${item#@}" " (taken in by $job)"
    elif [[ $item == */* ]] && ! for_release "${item#*/}"; then
      continue
    elif [ -z "${seen[${item%%/*}]:-}" ]; then
      seen[${item%%/*}]=1
      packages+=("${item%%/*}")
    fi
  done
  open[$job]=""
}
for job in "$@"; do resolve "$job" ""; done

if $list_only; then
  [ ${#packages[@]} -eq 0 ] || printf '%s\n' "${packages[@]}"
  exit 0
fi

missing=()
for package in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$package")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0
if [ -n "${VELKORA_PACKAGE_STATE:-}" ]; then
  fail "the packages of $* are missing in a run that installs everything before it builds: ${missing[*]}
  (a job a test run uses belongs in the job ci of $list)"
fi

# Another architecture's packages (name:arch) need it added to dpkg first.
architectures=()
native=$(dpkg --print-architecture)
foreign=$(dpkg --print-foreign-architectures)
for package in "${missing[@]}"; do
  [[ $package == *:* ]] || continue
  architecture=${package##*:}
  [ "$architecture" = "$native" ] || grep -qx "$architecture" <<< "$foreign" ||
    [[ " ${architectures[*]} " == *" $architecture "* ]] || architectures+=("$architecture")
done

echo "Installing missing packages: ${missing[*]}"
if [ "$(id -u)" -eq 0 ]; then
  as_root=()
elif command -v sudo >/dev/null 2>&1 && sudo -n true 2>/dev/null; then
  as_root=(sudo -n)
else
  echo "error: these Debian packages are missing and I cannot install them without root:" >&2
  echo "  ${missing[*]}" >&2
  for architecture in "${architectures[@]}"; do
    echo "First add their architecture: sudo dpkg --add-architecture $architecture && sudo apt-get update" >&2
  done
  echo "Run as root, or install them with: sudo apt-get install ${missing[*]}" >&2
  exit 1
fi

export DEBIAN_FRONTEND=noninteractive
# Another build may be installing at the same moment: wait for its lock.
apt=(apt-get -o DPkg::Lock::Timeout=900)
for architecture in "${architectures[@]}"; do
  echo "Adding the $architecture architecture"
  "${as_root[@]}" dpkg --add-architecture "$architecture"
done
install() { "${as_root[@]}" "${apt[@]}" install -y -q --no-install-recommends "${missing[@]}"; }
# A new architecture has no package lists yet; otherwise they are read
# afresh only when they turn out stale.
if [ ${#architectures[@]} -gt 0 ] || ! install; then
  "${as_root[@]}" "${apt[@]}" update -q
  install || fail "apt-get could not install: ${missing[*]}"
fi
