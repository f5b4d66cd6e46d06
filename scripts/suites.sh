# suites PRESET ARGUMENT...: ctest --preset PRESET ARGUMENT...; where a test
# fails, what each failed test said is printed after ctest's summary, so
# that it ends the log (tests/scripts/failures.py). Sourced.
suites() {
  local preset=$1
  shift
  ctest --preset "$preset" "$@" && return 0
  local status=$?
  local dir=build
  [ "$preset" = default ] || dir=build-$preset
  python3 tests/scripts/failures.py "$dir"
  return "$status"
}
