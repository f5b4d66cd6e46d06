# Sourced by the scripts that build Debian's source packages, the -sources
# jobs of scripts/packages.list, each at the version installed here (of the
# binary packages built from it), so that the build matches the headers and
# libraries the rest of the program uses.
#   source_versions JOB   their versions on one line, in the job's order,
#                         without the epoch (as the caches' keys have them)
#   fetch_sources DIR JOB...   their sources unpacked into DIR

# installed_source_version SOURCE: the source version of this architecture's
# installed packages built from SOURCE, with its epoch.
installed_source_version() {
  local version
  version=$(dpkg-query -W -f='${source:Package} ${source:Version} ${Architecture} ${db:Status-Abbrev}\n' |
    awk -v source="$1" -v native="$(dpkg --print-architecture)" \
      '$1 == source && ($3 == native || $3 == "all") && $4 == "ii" { print $2; exit }')
  [ -n "$version" ] || { echo "error: no installed package is built from the source $1" >&2; return 1; }
  echo "$version"
}

# (Called in $(...), where set -e does not hold: each failure returned.)
source_versions() {
  local sources source version versions=()
  sources=$(scripts/ensure-packages.sh --list "$1") || return 1
  for source in $sources; do
    version=$(installed_source_version "$source") || return 1
    versions+=("${version#[0-9]*:}")
  done
  echo "${versions[*]}"
}

fetch_sources() {
  local dir=$1 names source version sources=()
  shift
  names=$(scripts/ensure-packages.sh --list "$@")
  for source in $names; do
    version=$(installed_source_version "$source")
    sources+=("$source=$version")
  done
  ensure_source_entries "${sources[0]%%=*}"
  (cd "$dir" && apt-get source -q "${sources[@]}" >/dev/null)
}

# apt-get source needs a deb-src entry beside each binary one; a fresh
# machine has none. ensure_source_entries SOURCE: adds them (as root) unless
# SOURCE can already be fetched.
ensure_source_entries() {
  apt-get source --print-uris "$1" >/dev/null 2>&1 && return 0
  [ "$(id -u)" -eq 0 ] || { echo "error: adding Debian's source entries needs root" >&2; exit 1; }
  for list in /etc/apt/sources.list.d/*.sources; do
    [ -f "$list" ] || continue
    sed 's/^Types: deb$/Types: deb-src/' "$list" > "/etc/apt/sources.list.d/velkora-src-$(basename "$list")"
  done
  if [ -f /etc/apt/sources.list ]; then
    sed -n 's/^deb /deb-src /p' /etc/apt/sources.list > /etc/apt/sources.list.d/velkora-src.list
  fi
  apt-get -o DPkg::Lock::Timeout=900 update -q
}
