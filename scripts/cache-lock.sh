# Sourced by the scripts that build third-party code into the cache outside
# the tree. Two builds may share that cache and run at once (a test run and a
# build started by hand): each works in a folder of its own, one at a time
# fills the cache under its lock, and a finished install is moved into place
# with one rename, so a prefix is there complete or not at all.

# cache_lock DIR: waits for the lock of the cache folder DIR and holds it
# until the calling shell exits.
cache_lock() {
  mkdir -p "$1"
  exec {cache_lock_fd}>"$1/.lock"
  flock "$cache_lock_fd"
}

# cache_work_dir DIR: makes a fresh work folder inside DIR for this build
# alone and prints its path; the caller removes it when done. Call it only
# under DIR's lock: then any other work folder there is a killed build's, and
# goes.
cache_work_dir() {
  mkdir -p "$1"
  rm -rf "$1"/work.*
  mktemp -d "$1/work.XXXXXX"
}

# cache_publish STAGED PREFIX: marks the staged install complete and moves it
# to PREFIX in one rename (both on the cache's file system).
cache_publish() {
  touch "$1/.complete"
  rm -rf "$2"
  mv "$1" "$2"
}

# cache_npm MODULES PACKAGE...: installs the npm PACKAGEs (name@version) into
# the cache folder MODULES once, under the lock of the folder it lies in.
cache_npm() (
  local modules=$1 parent staged
  shift
  [ -f "$modules/.complete" ] && exit 0
  parent=$(dirname "$modules")
  cache_lock "$parent"
  [ -f "$modules/.complete" ] && exit 0
  staged=$(cache_work_dir "$parent")
  trap 'rm -rf "$staged"' EXIT
  npm install --prefix "$staged" --no-audit --no-fund --loglevel=error "$@"
  cache_publish "$staged" "$modules"
)
