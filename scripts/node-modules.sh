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
  cache_npm "$modules" "$package" >&2
  node_path="$node_path${node_path:+:}$modules/node_modules"
done
echo "$node_path"
