#!/usr/bin/env bash
# Runs one command in two (or more) fresh clones of a commit at the same time,
# each pinned to cores of its own, as two CI runs on one machine would be; a
# round's logs and exit codes land in OUT/ROUND-RUN.log and .rc, and a line
# for every round in OUT/summary. The clones (OUT/clone-RUN) are made afresh
# by the first round; later rounds build in them incrementally. A round is counted green only when every
# run in it passed at its first try (the command itself retries nothing).
#   CORES: the core lists, one per run (default "0-1 2-3")
#   ROUNDS: how many rounds (default 1)
#   COMMIT: what to clone (default HEAD); REPOSITORY: from where (default this one)
#   KEEP=1: the clones an earlier call left in OUT are moved to COMMIT and
#     built on, not made afresh
#   COMMAND: run in each clone (default: the desktop build, then ctest -L web)
# Usage: tests/scripts/side-by-side.sh OUT
set -euo pipefail
here=$(cd "$(dirname "$0")/../.." && pwd)
out=${1:?usage: tests/scripts/side-by-side.sh OUT}
read -ra cores <<< "${CORES:-0-1 2-3}"
rounds=${ROUNDS:-1}
repository=${REPOSITORY:-$here}
commit=$(git -C "$here" rev-parse "${COMMIT:-HEAD}")
command=${COMMAND:-'scripts/build.sh && ctest --preset default -L "^web$" -j"$(nproc)" --output-on-failure'}
mkdir -p "$out"
out=$(cd "$out" && pwd)

summary=()
for round in $(seq "$rounds"); do
  pids=()
  for i in "${!cores[@]}"; do
    clone=$out/clone-$i
    if [ "$round" = 1 ] && [ "${KEEP:-}" = 1 ] && [ -d "$clone/.git" ]; then
      git -C "$clone" fetch -q "$repository"
      git -C "$clone" checkout -q "$commit"
    elif [ "$round" = 1 ]; then
      rm -rf "$clone"
      git clone -q --no-checkout "$repository" "$clone"
      git -C "$clone" checkout -q "$commit"
    fi
    (
      cd "$clone"
      start=$(date +%s)
      rc=0
      taskset -c "${cores[$i]}" bash -c "$command" > "$out/$round-$i.log" 2>&1 || rc=$?
      echo "$rc $(( $(date +%s) - start ))" > "$out/$round-$i.rc"
    ) &
    pids+=($!)
  done
  wait "${pids[@]}"
  line="round $round:"
  for i in "${!cores[@]}"; do
    read -r rc seconds < "$out/$round-$i.rc"
    line+=" run $i (cores ${cores[$i]}) exit $rc in ${seconds} s;"
  done
  echo "$line" | tee -a "$out/summary"
  summary+=("$line")
done
printf '%s\n' "${summary[@]}"
