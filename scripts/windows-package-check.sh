# Sourced from the repository's root by scripts/windows-package.sh --check
# and bench/windows/figures.sh; the Wine tests may call its checks too. Each
# check works in PREFIX (default build-windows/wine-package), uses DISPLAY or
# a virtual X server of its own when that is unset, prints one line per step
# and returns non-zero at the first that fails.
#
#   check_zip ZIP [PREFIX]          the zip unpacked and its program started
#   check_installer SETUP [PREFIX]  the installer's whole round, silent
#   use_wine_prefix DIR             Wine's settings for a prefix of its own

# Exports Wine's settings for the prefix in DIR (made when missing), with the
# home and XDG folders inside it.
use_wine_prefix() {
  mkdir -p "$1"
  local prefix
  prefix=$(cd "$1" && pwd)
  export WINEPREFIX=$prefix WINEARCH=win64 WINEDEBUG=-all
  export WINEDLLOVERRIDES="mscoree=;mshtml=;winemenubuilder.exe=d"
  export HOME=$prefix/home XDG_CONFIG_HOME=$prefix/home/.config XDG_DATA_HOME=$prefix/home/.local/share
  export XDG_CACHE_HOME=$prefix/home/.cache
  mkdir -p "$HOME"
  if [ ! -f "$prefix/system.reg" ]; then
    echo "== making a Wine prefix in $prefix"
    wineboot -i >/dev/null 2>&1
    wineserver -w
  fi
}

# Prints what an installation can leave behind for the user, one line each:
# the files and folders under the prefix's users folder and under HOME, and
# the keys and values of the user's registry (HKCU). Wine's own session keys,
# rewritten whenever a program starts, are left out.
user_state() {
  local reg_file
  reg_file=$(mktemp --suffix=.reg)
  find "$WINEPREFIX/drive_c/users" "$HOME" -mindepth 1 -printf '%p\n' | LC_ALL=C sort
  wine reg export HKCU "$(winepath -w "$reg_file" | tr -d '\r')" /y >/dev/null 2>&1
  iconv -f UTF-16 -t UTF-8 "$reg_file" | tr -d '\r' |
    awk '/^\[/ { skip = index($0, "[HKEY_CURRENT_USER\\Software\\Wine\\Temporary System Parameters") == 1 }
         !skip && NF' | sed 1d
  rm -f "$reg_file"
}

# Restarts Windows as far as an uninstaller cares: the wineserver ends and
# wineboot does what Windows does at a restart (files marked for deletion
# then are deleted).
restart_wine() {
  wineserver -k 2>/dev/null || true
  wineboot -r >/dev/null 2>&1
  wineserver -w
}

# Takes the prefix PREFIX; without a DISPLAY, a virtual X server of its own,
# which ends, with the prefix's Wine session on it, when the caller's
# subshell does.
own_display() {
  use_wine_prefix "$1"
  [ -z "${DISPLAY:-}" ] || return 0
  source scripts/xvfb.sh
  trap 'wineserver -k 2>/dev/null; kill $xvfb_pid 2>/dev/null' EXIT
}

# start_and_close EXE: starts the program, waits for its window (its title,
# VELKORA_WINDOW_TITLE, default Velkora), closes it with WM_CLOSE as its close
# box would, and expects exit code 0.
start_and_close() {
  local title=${VELKORA_WINDOW_TITLE:-Velkora} program window="" status=0
  wine "$1" &
  program=$!
  for _ in $(seq 300); do
    window=$(xdotool search --onlyvisible --name "^$title\$" 2>/dev/null | head -1) && [ -n "$window" ] && break
    kill -0 "$program" 2>/dev/null || break
    sleep 0.1
  done
  if [ -z "$window" ]; then
    kill "$program" 2>/dev/null
    echo "$1 showed no window named $title" >&2
    return 1
  fi
  wine taskkill /IM "$(basename "$1")" >/dev/null 2>&1 || true
  wait "$program" || status=$?
  [ "$status" -eq 0 ] || { echo "$1 ended with $status" >&2; return 1; }
}

# Unpacks the zip into a new folder on the prefix's drive C: as a user would,
# starts Velkora.exe from there, and removes the folder again.
check_zip() (
  set -euo pipefail
  local zip=$1
  [ -f "$zip" ] || { echo "error: $zip not found (scripts/windows-package.sh makes it)" >&2; return 1; }
  scripts/ensure-packages.sh windows-zip-check
  own_display "${2:-build-windows/wine-package}"
  local folder=$WINEPREFIX/drive_c/Velkora-zip
  rm -rf "$folder"
  unzip -q "$zip" -d "$folder"
  local file
  for file in Velkora.exe COPYING README.txt Liberation-Sans-OFL.txt LICENCES.txt; do
    [ -f "$folder/$file" ] || { echo "FAILED: the zip has no $file" >&2; exit 1; }
  done
  start_and_close "$folder/Velkora.exe" || { echo "FAILED: Velkora.exe from the zip" >&2; exit 1; }
  echo "ok: unpacked zip: Velkora.exe started from C:\\Velkora-zip and ended with 0"
  rm -rf "$folder"
)

# Tries a Velkora installer as a user (or a school's distribution tool) would:
# the silent install, the files, the Start-menu entry and the uninstall entry
# it leaves, the installed program's start, then the silent uninstall named in
# that entry, which must leave nothing behind: after a restart the user's
# folders and registry are as they were before the install.
check_installer() (
  set -euo pipefail
  local setup=$1
  [ -f "$setup" ] || { echo "error: $setup not found (scripts/windows-package.sh makes it)" >&2; return 1; }
  scripts/ensure-packages.sh windows-installer-check
  own_display "${2:-build-windows/wine-package}"

  local key='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\Velkora'
  fail() { echo "FAILED: $*" >&2; exit 1; }
  ok() { echo "ok: $*"; }
  # The value of one registry entry under the uninstall key, or nothing.
  reg_value() {
    wine reg query "$key" /v "$1" 2>/dev/null | tr -d '\r' |
      awk -v name="$1" '$1 == name { sub(/^ *[^ ]+ +[^ ]+ +/, ""); print; exit }'
  }
  unix_path() { winepath -u "$1" 2>/dev/null | tr -d '\r'; }

  local local_appdata programs install link
  local_appdata=$(wine cmd /c 'echo %LOCALAPPDATA%' 2>/dev/null | tr -d '\r')
  programs=$(wine cmd /c 'echo %APPDATA%' 2>/dev/null | tr -d '\r')'\Microsoft\Windows\Start Menu\Programs'
  install=$(unix_path "$local_appdata\\Programs\\Velkora")
  link=$(unix_path "$programs\\Velkora.lnk")

  local before
  before=$(user_state)
  wine "$setup" /S || fail "the silent install ended with $?"
  local file
  for file in Velkora.exe uninstall.exe COPYING README.txt Liberation-Sans-OFL.txt LICENCES.txt; do
    [ -f "$install/$file" ] || fail "$install/$file is missing"
  done
  ok "silent install: files in $install"
  if [ -f build-windows/package/Velkora.exe ]; then
    cmp -s build-windows/package/Velkora.exe "$install/Velkora.exe" || fail "the installed Velkora.exe is not the packed one"
  fi
  [ -f "$link" ] || fail "no Start-menu entry $link"
  grep -aq 'Velkora\.exe' "$link" || fail "the Start-menu entry does not point to Velkora.exe"
  ok "Start-menu entry $link"

  local name expected value
  local -A want=(
    [DisplayName]=Velkora
    [DisplayVersion]=$(scripts/version.sh)
    [Publisher]="Velkora developers"
    [UninstallString]="\"$local_appdata\\Programs\\Velkora\\uninstall.exe\""
    [QuietUninstallString]="\"$local_appdata\\Programs\\Velkora\\uninstall.exe\" /S"
    [DisplayIcon]="$local_appdata\\Programs\\Velkora\\Velkora.exe,0"
    [NoModify]=0x1
    [NoRepair]=0x1
  )
  for name in "${!want[@]}"; do
    expected=${want[$name]}
    value=$(reg_value "$name")
    [ "$value" = "$expected" ] || fail "$key $name is '$value', not '$expected'"
  done
  value=$(reg_value EstimatedSize)
  [ -n "$value" ] && [ $((value)) -gt 0 ] || fail "$key EstimatedSize is '$value'"
  ok "uninstall entry $key (EstimatedSize $((value)) KB)"

  start_and_close "$install/Velkora.exe" || fail "the installed program did not start and end cleanly"
  ok "the installed program started (window ${VELKORA_WINDOW_TITLE:-Velkora}) and ended with 0"

  # What a distribution tool runs: the quiet uninstall command from the entry.
  local quiet uninstaller
  quiet=$(reg_value QuietUninstallString)
  uninstaller=$(unix_path "$(sed 's/^"\([^"]*\)".*/\1/' <<< "$quiet")")
  wine "$uninstaller" /S || fail "the silent uninstall ended with $?"
  # The uninstaller runs on from a copy of itself in the temporary folder:
  # give it up to 30 s (a kept wineserver never ends, so no waiting for it).
  for _ in $(seq 300); do
    [ -e "$install" ] || break
    sleep 0.1
  done
  [ ! -e "$install" ] || fail "$install is still there: $(ls "$install")"
  [ ! -e "$link" ] || fail "the Start-menu entry $link is still there"
  wine reg query "$key" >/dev/null 2>&1 && fail "$key is still there"
  ok "silent uninstall: folder, Start-menu entry and uninstall entry gone"

  # Nothing else the installer, the program or the uninstaller made may stay
  # behind in the user's folders or registry, once Windows has restarted.
  restart_wine
  local left
  left=$(diff <(echo "$before") <(user_state) | grep '^[<>]' || true)
  [ -z "$left" ] || fail "the user's folders or registry differ from before the install:"$'\n'"$left"
  ok "after a restart the user's folders and registry are as before the install"
)
