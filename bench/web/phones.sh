#!/usr/bin/env bash
# The page's figures on phones and tablets, in one run: Lighthouse's mobile
# and desktop scores of the site served with compression (npm's serve, as a
# host sends it), its largest contentful paint and what fails besides the
# specified red; and the time from turning a device to the rearranged frame
# (bench/web/rotation.cjs). Lighthouse, serve and puppeteer come from npm
# into the cache outside the tree; Chromium and Firefox are Debian's.
# Usage: bench/web/phones.sh [RUNS [SITE...]]   (after scripts/web.sh --no-serve;
# RUNS Lighthouse runs of each kind, the median reported, default 3; SITE: the
# sites' folders, one after the other, default build-web/site)
set -euo pipefail
cd "$(dirname "$0")/../.."
runs=${1:-3}
node_path=$(scripts/node-modules.sh lighthouse@12.8.2 serve@14.2.8 puppeteer-core@24.43.1)
IFS=: read -r lighthouse serve puppeteer <<< "$node_path"
shift || true
sites=("$@"); [ ${#sites[@]} -gt 0 ] || sites=(build-web/site)
out=$(mktemp -d)
server=
trap '[ -z "$server" ] || kill "$server"; rm -rf "$out"' EXIT
fetched() {  # URL: the bytes sent for it, asked with gzip
  python3 -c "import sys, urllib.request as u; print(len(u.urlopen(u.Request(sys.argv[1], headers={'Accept-Encoding': 'gzip'})).read()))" "$1"
}

measure() {
  local site=$1 port
  port=$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
  node "$serve/serve/build/main.js" --no-clipboard -l "tcp://127.0.0.1:$port" "$site" >/dev/null 2>&1 &
  server=$!
  for _ in $(seq 50); do fetched "http://127.0.0.1:$port/" >/dev/null 2>&1 && break; sleep 0.1; done
  local wasm; wasm=$(cd "$site" && ls velkora*.wasm)  # (named by its hash, or not)
  echo "== $site: $wasm sent as $(fetched "http://127.0.0.1:$port/$wasm") bytes of $(stat -c %s "$site/$wasm")"
  for form in mobile desktop; do
    local preset=(); [ "$form" = desktop ] && preset=(--preset=desktop)
    for run in $(seq "$runs"); do
      CHROME_PATH=/usr/bin/chromium node "$lighthouse/lighthouse/cli/index.js" "http://127.0.0.1:$port/" "${preset[@]}" \
        --only-categories=performance,accessibility,best-practices --output=json --output-path="$out/$form-$run.json" \
        --chrome-flags="--headless=new --no-sandbox" --quiet
    done
  done
  summarise
  NODE_PATH="$puppeteer" node bench/web/rotation.cjs "http://127.0.0.1:$port/" 20
  kill "$server"
  server=
}

summarise() {
  node - "$out" "$runs" <<'JS'
const fs = require('fs');
const [out, runs] = process.argv.slice(2);
const median = (a) => { const s = [...a].sort((x, y) => x - y); const m = s.length >> 1; return s.length % 2 ? s[m] : (s[m - 1] + s[m]) / 2; };
for (const form of ['mobile', 'desktop']) {
  const reports = [...Array(Number(runs)).keys()].map((i) => JSON.parse(fs.readFileSync(`${out}/${form}-${i + 1}.json`, 'utf8')));
  const score = (c) => median(reports.map((r) => Math.round(r.categories[c].score * 100)));
  const lcp = median(reports.map((r) => r.audits['largest-contentful-paint'].numericValue / 1000));
  const failing = new Set();
  for (const r of reports)
    for (const c of ['accessibility', 'best-practices'])
      for (const ref of r.categories[c].auditRefs)
        if (ref.weight > 0 && r.audits[ref.id].score !== null && r.audits[ref.id].score < 1) failing.add(ref.id);
  console.log(`Lighthouse ${form} (median of ${runs}): performance ${score('performance')}, accessibility ${score('accessibility')},` +
    ` best practices ${score('best-practices')}; largest contentful paint ${lcp.toFixed(2)} s;` +
    ` failing: ${[...failing].join(', ') || 'none'}`);
}
JS
}

for site in "${sites[@]}"; do measure "$site"; done
