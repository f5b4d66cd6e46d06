# suites PRESET ARGUMENT...: ctest --preset PRESET ARGUMENT...; then every
# suite that was run once more after WebKit's web process crashed
# (tests/web/once-more-after-engine-crash.sh), with its first run's crash
# and failures, and counted; where a test failed, what each failed test
# said (tests/scripts/failures.py). Both after ctest's summary, so that
# they end the log. Sourced.
suites() {
  local preset=$1 dir=build status=0
  shift
  [ "$preset" = default ] || dir=build-$preset
  rm -rf "$dir/Testing/Retried"
  ctest --preset "$preset" "$@" || status=$?
  retried "$dir/Testing/Retried"
  [ "$status" -eq 0 ] && return 0
  python3 tests/scripts/failures.py "$dir"
  return "$status"
}

retried() {
  local records=("$1"/*.txt)
  [ -e "${records[0]}" ] || return 0
  echo
  echo "== Run once more after WebKit's web process crashed"
  cat "${records[@]}"
  local passed
  passed=$(cat "${records[@]}" | grep -c "^[^ ].* passed on its second run$" || true)
  echo "$passed test$([ "$passed" = 1 ] || echo s) passed on its second run, $((${#records[@]} - passed)) failed on it too"
}
