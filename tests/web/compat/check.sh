#!/usr/bin/env bash
# The built page against the oldest browsers it opens in (package.json's
# browserslist): every script it ships, the program's and the inline ones
# of index.html and velkora.html, in the language those browsers parse and
# with the features they have (es-check); our own scripts' APIs (the
# site's start among them, a file of its own)
# (eslint-plugin-compat); and the WebAssembly with every feature past the
# first version switched off (wabt's wasm-validate; exception handling is
# off unless asked for).
# Usage: tests/web/compat/check.sh   (after scripts/web.sh --no-serve)
set -euo pipefail
cd "$(dirname "$0")/../../.."
scripts/ensure-packages.sh web-floor
node_path=$(scripts/node-modules.sh eslint@9.39.5 eslint-plugin-compat@6.2.1 es-check@9.8.1)
IFS=: read -r eslint _ escheck <<< "$node_path"
# Inside the tree: eslint lints nothing outside its base folder, and
# browserslist finds package.json upwards from each file.
work=build-web/compat
rm -rf "$work" && mkdir -p "$work"
python3 - "$work" build-web/site/index.html build-web/velkora.html <<'PY'
import re, sys
work, *pages = sys.argv[1:]
for page in pages:
    text = open(page, encoding='utf-8').read()
    for i, script in enumerate(re.findall(r'<script>(.*?)</script>', text, re.S)):
        # The one file's script holding the program is the program's own (checked below as the site's).
        if 'var velkoraScriptWhole = true' in script:
            continue
        name = page.replace('/', '-').replace('.html', '')
        with open(f'{work}/{name}-{i}.js', 'w', encoding='utf-8') as f:
            f.write(script)
PY
status=0
echo "# es-check: the scripts as they ship"
"$escheck/.bin/es-check" checkBrowser --checkFeatures --browserslistPath package.json \
  build-web/site/velkora.*.js build-web/site/start.*.js "$work"/*.js || status=1
echo "# eslint-plugin-compat: our own scripts"
NODE_PATH=$node_path node "$eslint/eslint/bin/eslint.js" --no-config-lookup -c tests/web/compat/eslint.config.cjs \
  "$work"/*.js src/platform/web/site/fallbacks.js src/platform/web/site/errorbox.js src/platform/web/site/start.js || status=1
echo "# wasm-validate: the WebAssembly of the first version"
wasm-validate --disable-mutable-globals --disable-saturating-float-to-int --disable-sign-extension --disable-simd \
  --disable-multi-value --disable-bulk-memory --disable-reference-types build-web/site/velkora.*.wasm || status=1
[ $status = 0 ] && echo "the page fits its oldest browsers"
exit $status
