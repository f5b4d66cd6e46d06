# Sourced by the scripts that build Debian's source packages. apt-get source
# needs a deb-src entry beside each binary one; a fresh machine has none.
# ensure_source_entries PACKAGE: adds them (as root) unless PACKAGE's source
# can already be fetched.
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
  apt-get update -q
}
