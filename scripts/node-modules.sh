#!/usr/bin/env bash
# Installs npm packages (name@version) each once into the cache outside the
# tree, under the cache's lock, and prints their node_modules folders joined
# by ':' for NODE_PATH.
# Usage: scripts/node-modules.sh PACKAGE@VERSION...
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/cache-lock.sh
node_cache="${VELKORA_CACHE:-$HOME/.cache/velkora}/node"
node_path=""
for package in "$@"; do
  modules="$node_cache/${package/@/-}"
  if [ ! -f "$modules/.complete" ]; then
    (
      cache_lock "$node_cache"
      [ -f "$modules/.complete" ] && exit 0
      staged=$(cache_work_dir "$node_cache")
      trap 'rm -rf "$staged"' EXIT
      npm install --prefix "$staged" --no-audit --no-fund --loglevel=error "$package" >&2
      cache_publish "$staged" "$modules"
    )
  fi
  node_path="$node_path${node_path:+:}$modules/node_modules"
done
echo "$node_path"
