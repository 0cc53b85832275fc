#!/bin/sh
# Regenerates src/core/grammar/CssGrammarData.cpp from a pinned release of mdn-data.
# The package is installed outside the source tree; the build itself never needs it.
#
# Usage: scripts/generate-css-grammar.sh [NPM_DIR]     (default /tmp/velmara-grammar)
set -eu
version=2.38.1
here=$(cd "$(dirname "$0")/.." && pwd)
npm_dir=${1:-/tmp/velmara-grammar}
mkdir -p "$npm_dir"
if [ "$(node -p "try{require('$npm_dir/node_modules/mdn-data/package.json').version}catch(e){''}")" != "$version" ]; then
    (cd "$npm_dir" && { [ -f package.json ] || npm init -y >/dev/null; } \
        && npm install --no-audit --no-fund "mdn-data@$version" >/dev/null)
fi
node "$here/scripts/generate-css-grammar.mjs" "$npm_dir/node_modules/mdn-data" \
    "$here/src/core/grammar/CssGrammarData.cpp"
cp "$npm_dir/node_modules/mdn-data/LICENSE" "$here/src/core/grammar/LICENSE.mdn-data"
