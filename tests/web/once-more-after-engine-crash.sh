#!/usr/bin/env bash
# Runs a WebKit or WPE suite; where it failed and its browser told of a web
# process that crashed (tests/web/webkit.cjs notes each in
# VELKORA_ENGINE_CRASHES), once more. Nothing else is retried: a failure
# without a crash stands. A run given a second chance is kept in
# VELKORA_RETRIES/NAME.txt, with the crash and the first run's failures,
# which scripts/suites.sh lists at the end of the run.
# Usage: once-more-after-engine-crash.sh NAME COMMAND...
set -uo pipefail
name=$1
shift
crashes=$(mktemp)
first=$(mktemp)
trap 'rm -f "$crashes" "$first"' EXIT
export VELKORA_ENGINE_CRASHES=$crashes

"$@" 2>&1 | tee "$first"
status=${PIPESTATUS[0]}
[ "$status" -ne 0 ] && [ -s "$crashes" ] || exit "$status"

echo "== $name: WebKit's web process crashed; the suite once more"
crashed=$(cat "$crashes")
: > "$crashes"
"$@"
again=$?
if [ -n "${VELKORA_RETRIES:-}" ]; then
  mkdir -p "$VELKORA_RETRIES"
  {
    echo "$name $([ "$again" -eq 0 ] && echo "passed on its second run" || echo "failed on its second run too")"
    echo "   the first run's crash:"
    sed 's/^/      /' <<< "$crashed"
    echo "   the first run's failures:"
    python3 "$(dirname "$0")/../scripts/failures.py" --tap "$first" | sed 's/^/   /'
  } > "$VELKORA_RETRIES/$name.txt"
fi
exit "$again"
