# Sourced by the scripts that build and test against one set of Debian
# packages: everything they use is installed first, then dpkg's state is
# held to what it was then. An install or upgrade while objects are compiled
# and tested (the arm64 cross packages pull a newer libc6-dev, another build
# on the machine installs) leaves objects made against other headers than
# the ones there now, which make does not see: dpkg gives the files it
# installs their package's times.

# package_state: every package dpkg knows, with its version and state, sorted;
# but our own, which the package test installs (scripts/package.sh).
package_state() {
  dpkg-query -W -f='${binary:Package} ${Version} ${db:Status-Abbrev}\n' | grep -v '^velkora[: ]' | LC_ALL=C sort
}

# packages_unchanged STATE WHEN: fails, naming each change, where dpkg's
# state is no longer the one saved in the file STATE ("packages changed WHEN").
packages_unchanged() {
  local changed
  changed=$(diff "$1" <(package_state) | grep '^[<>]' || true)
  [ -z "$changed" ] && return 0
  echo "error: packages changed $2 (< before, > now):"$'\n'"$changed" >&2
  return 1
}

# hold_packages JOB...: installs the jobs' missing packages and saves dpkg's
# state in the file VELKORA_PACKAGE_STATE for this script and all it calls,
# in which scripts/ensure-packages.sh then installs nothing; the state is
# checked when the script exits, and a change fails it. Under a caller that
# holds the packages already (VELKORA_PACKAGE_STATE set), the caller's state
# is the one checked.
hold_packages() {
  scripts/ensure-packages.sh "$@"
  if [ -z "${VELKORA_PACKAGE_STATE:-}" ]; then
    VELKORA_PACKAGE_STATE=$(mktemp "${TMPDIR:-/tmp}/velkora-packages.XXXXXX")
    export VELKORA_PACKAGE_STATE
    package_state > "$VELKORA_PACKAGE_STATE"
    package_state_saved_here=true
  fi
  trap 'held_packages_check $?' EXIT
}
# packages_built_with FOLDER: leaves the held state in FOLDER/package-state,
# for scripts/release.sh, which uses a test run's folders as they are.
packages_built_with() { cp "$VELKORA_PACKAGE_STATE" "$1/package-state"; }
held_packages_check() {
  local status=$1
  packages_unchanged "$VELKORA_PACKAGE_STATE" "while ${0##*/} ran" || status=1
  ! ${package_state_saved_here:-false} || rm -f "$VELKORA_PACKAGE_STATE"
  trap - EXIT
  exit "$status"
}
