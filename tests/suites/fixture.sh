#!/usr/bin/env bash
# The suites' shared fixtures. CTest runs "setup NAME" once before the first
# test that requires NAME and "cleanup NAME" after the last; what a test
# needs of a fixture (a display, an address, a folder) is left in
# DIR/NAME.env, which "run" reads for the test's command.
# Usage: fixture.sh DIR setup|cleanup NAME
#        fixture.sh DIR offline|online web_server   (the server's port kept)
#        fixture.sh DIR run NAME... -- COMMAND...
set -euo pipefail
cd "$(dirname "$0")/../.."
dir=$1 action=$2; shift 2
mkdir -p "$dir"

# Leaves "export NAME=value" lines for the tests.
provide() {
  local line="" name
  for name in "$@"; do line+="export $name=$(printf '%q' "${!name}")"$'\n'; done
  printf '%s' "$line" >> "$dir/$fixture.env"
}
# Runs a server detached from this script (CTest waits for what holds its
# output), keeping its process id for the cleanup.
detach() { setsid "$@" < /dev/null > "$dir/$fixture.out" 2> "$dir/$fixture.log" & echo $! > "$dir/$fixture.pid"; }
stop() {
  local pid
  pid=$(cat "$dir/$1.pid" 2>/dev/null) || return 0
  kill "$pid" 2>/dev/null || true
  while kill -0 "$pid" 2>/dev/null; do sleep 0.1; done
  rm -f "$dir/$1.pid"
}

# answers PORT [no]: waits until the server on PORT answers (with "no":
# until a connection is refused), at most 10 s.
answers() {
  python3 - "$@" <<'PY'
import socket, sys, time
port, want = int(sys.argv[1]), len(sys.argv) < 3
for _ in range(200):
    try:
        socket.create_connection(('127.0.0.1', port), timeout=1).close()
        up = True
    except ConnectionRefusedError:
        up = False
    if up == want:
        sys.exit(0)
    time.sleep(0.05)
sys.exit(1)
PY
}

setup() {
  fixture=$1
  rm -f "$dir/$fixture.env"
  case $fixture in
    screen)
      # One screen for the browsers that need one: room for WebKitGTK's
      # window of 1400 x 1000 CSS pixels at a device scale of 2 and a
      # tablet's 834 x 1194.
      scripts/ensure-packages.sh web-test
      detach scripts/xvfb-server 3000x2600x24
      for _ in $(seq 300); do [ -s "$dir/screen.out" ] && break; sleep 0.1; done
      DISPLAY=:$(head -1 "$dir/screen.out")
      [ "$DISPLAY" != : ] || { echo "error: Xvfb did not start" >&2; exit 1; }
      # The screen's own pointer in its corner, off every page: a window
      # resized under it would take it for a mouse over the plot.
      DISPLAY=$DISPLAY xdotool mousemove 0 0
      provide DISPLAY ;;
    site)
      scripts/ensure-packages.sh web web-test wpe-test
      # WebKit takes the page's language from the locale.
      source scripts/locales.sh
      scripts/web.sh --no-serve
      SINGLE_FILE_URL=file://$PWD/build-web/velkora.html
      SITE_FILE_URL=file://$PWD/build-web/site/index.html
      ARTIFACTS=$PWD/build-web/artifacts
      NODE_PATH=$(scripts/node-modules.sh $(grep -v "^#" tests/web/modules.list))
      provide SINGLE_FILE_URL SITE_FILE_URL ARTIFACTS NODE_PATH ;;
    web_server)
      # The server binds a port the system picks and keeps it while offline
      # (tests/web/serve.py): a port picked free and bound later can be
      # another run's by then.
      detach python3 tests/web/serve.py build-web/site
      for _ in $(seq 100); do [ -s "$dir/web_server.out" ] && break; sleep 0.1; done
      port=$(head -1 "$dir/web_server.out")
      [ -n "$port" ] || { echo "error: the web server did not start: $(cat "$dir/web_server.log")" >&2; exit 1; }
      answers "$port" || { echo "error: the web server on port $port does not answer" >&2; exit 1; }
      SITE_URL=http://127.0.0.1:$port/
      STOP_SERVER="$PWD/tests/suites/fixture.sh $dir offline web_server"
      START_SERVER="$PWD/tests/suites/fixture.sh $dir online web_server"
      provide SITE_URL STOP_SERVER START_SERVER ;;
    wpe_launcher)
      scripts/ensure-packages.sh wpe-test
      if [ ! build-wpe/launcher -nt tests/web/wpe/launcher.c ]; then
        mkdir -p build-wpe
        # shellcheck disable=SC2046
        # The 1.1 API up to Debian 12, 2.0 since Debian 13.
        wpe=wpe-webkit-2.0
        pkg-config --exists "$wpe" || wpe=wpe-webkit-1.1
        cc -O1 -Wall -Werror -Wno-unused-parameter -o build-wpe/launcher tests/web/wpe/launcher.c \
          $(pkg-config --cflags --libs "$wpe" wpebackend-fdo-1.0) -lm
      fi
      WPE_LAUNCHER=$PWD/build-wpe/launcher
      provide WPE_LAUNCHER ;;
    site_update)
      tests/web/update-build.sh ;;
    windows_build)
      tests/win32/suite.sh prepare ;;
    wine_prefix)
      WINE_PREFIX=$(scripts/wine-prefix.sh | tail -1)
      provide WINE_PREFIX ;;
    aarch64_build)
      scripts/aarch64.sh ;;
    debian13)
      # A fresh Debian 13 from the cached image, outside the tree, with a
      # copy of the tree's files in /velkora; Orca in it for the desktop's
      # Orca check.
      scripts/ensure-packages.sh debian-chroot
      image=$(scripts/debian-chroot.sh image trixie debian-suites screen-reader)
      DEBIAN13_ROOT=$(mktemp -d "${TMPDIR:-/tmp}/velkora-debian13.XXXXXX")
      rmdir "$DEBIAN13_ROOT"
      echo "$DEBIAN13_ROOT" > "$dir/debian13.root"
      scripts/debian-chroot.sh setup "$DEBIAN13_ROOT" "$image"
      mkdir "$DEBIAN13_ROOT/velkora"
      git ls-files -z --cached --others --exclude-standard |
        while IFS= read -r -d '' file; do [ -e "$file" ] && printf '%s\0' "$file"; done |
        tar --null -T - -cf - | tar -C "$DEBIAN13_ROOT/velkora" -xf -
      provide DEBIAN13_ROOT ;;
    *) echo "error: no fixture $fixture" >&2; exit 2 ;;
  esac
  touch "$dir/$fixture.env"
}

case $action in
  setup) setup "$1" ;;
  cleanup)
    stop "$1"
    if [ -f "$dir/$1.root" ]; then scripts/debian-chroot.sh teardown "$(cat "$dir/$1.root")"; rm -f "$dir/$1.root"; fi
    rm -f "$dir/$1.env" "$dir/$1.out" ;;
  # The web server offline for a while, its port kept, and back.
  offline|online)
    kill -"$([ "$action" = offline ] && echo USR1 || echo USR2)" "$(cat "$dir/$1.pid")"
    if [ "$action" = offline ]; then answers "$(head -1 "$dir/$1.out")" no; else answers "$(head -1 "$dir/$1.out")"; fi ||
      { echo "error: the web server did not go $action" >&2; exit 1; } ;;
  run)
    while [ $# -gt 0 ] && [ "$1" != -- ]; do
      # shellcheck disable=SC1090
      source "$dir/$1.env" || { echo "error: fixture $1 is not set up" >&2; exit 1; }
      shift
    done
    shift
    exec "$@" ;;
  *) echo "usage: fixture.sh DIR setup|cleanup|offline|online|run ..." >&2; exit 2 ;;
esac
