#!/usr/bin/env bash
# Two builds of the browser's dependencies at once, in a scratch cache, must
# both succeed with the same result; a build killed half-way leaves no prefix
# that looks usable, and the next build completes it. The finished numbers
# libraries and cut faces are copied in from the real cache, so only FreeType
# (about a minute) is built here.
set -euo pipefail
cd "$(dirname "$0")/../.."
fail() { echo "FAIL: $*" >&2; exit 1; }

IFS=';' read -r numbers _ faces <<< "$(scripts/web-deps.sh | tail -1)"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
mkdir -p "$scratch/web-deps"
cp -a "$numbers" "$faces" "$scratch/web-deps/"

echo "== two builds at once"
VELKORA_CACHE=$scratch scripts/web-deps.sh > "$scratch/a.log" 2>&1 & a=$!
VELKORA_CACHE=$scratch scripts/web-deps.sh > "$scratch/b.log" 2>&1 & b=$!
wait $a || { cat "$scratch/a.log"; fail "the first build failed"; }
wait $b || { cat "$scratch/b.log"; fail "the second build failed"; }
result=$(tail -1 "$scratch/a.log")
[ "$(tail -1 "$scratch/b.log")" = "$result" ] || fail "the builds disagree: $result / $(tail -1 "$scratch/b.log")"
fonts=$(cut -d';' -f2 <<< "$result")
[ "${fonts#$scratch/}" != "$fonts" ] || fail "the build did not use the scratch cache: $fonts"
[ -f "$fonts/.complete" ] && [ -f "$fonts/lib/libfreetype.a" ] || fail "no complete FreeType in $fonts"
[ "$(grep -c '^== FreeType' "$scratch/a.log" "$scratch/b.log" | awk -F: '{s += $2} END {print s}')" = 1 ] ||
  fail "FreeType was built more than once"
[ -z "$(ls -d "$scratch"/web-deps/work.* 2>/dev/null)" ] || fail "work folders left behind"

echo "== a build killed half-way"
rm -rf "$fonts"
VELKORA_CACHE=$scratch setsid scripts/web-deps.sh > "$scratch/c.log" 2>&1 & c=$!
for _ in $(seq 600); do
  grep -q '^== FreeType' "$scratch/c.log" && ls -d "$scratch"/web-deps/work.*/freetype-*/build-wasm >/dev/null 2>&1 && break
  sleep 0.2
done
grep -q '^== FreeType' "$scratch/c.log" || fail "the build never reached FreeType"
kill -KILL -- -$c
wait $c 2>/dev/null || true
[ ! -e "$fonts" ] || fail "a killed build left $fonts behind"
VELKORA_CACHE=$scratch scripts/web-deps.sh > "$scratch/d.log" 2>&1 || { cat "$scratch/d.log"; fail "the build after the killed one failed"; }
[ -f "$fonts/.complete" ] && [ -f "$fonts/lib/libfreetype.a" ] || fail "no complete FreeType after the killed build"
[ -z "$(ls -d "$scratch"/web-deps/work.* 2>/dev/null)" ] || fail "the killed build's work folder is still there"
echo "PASS: two dependency builds at once"
