#!/bin/sh
# How much of each framework sheet the editor reaches: the declarations a CSS parser
# (postcss) counts, against the entries the editor reads (its --dump, at any depth), and
# the items it keeps whole. Also checks that saving as written gives the file back byte for
# byte. Sheets: the frameworks of frameworks.sh, plus today's sheets built on native
# nesting and @layer: daisyUI 5 and a Tailwind 4 build of a page (tw4-page/).
#
# Usage: benchmarks/sheet/reach.sh BUILD_DIR [NPM_DIR]
set -eu
build=${1:?build folder}
npm_dir=${2:-/tmp/velmara-npm}
here=$(cd "$(dirname "$0")" && pwd)
velmara="$build/src/app/velmara"
export QT_QPA_PLATFORM=offscreen

. "$here/frameworks.sh"
install_frameworks "$npm_dir" postcss@8.5.35
modern=$(install_modern_frameworks "$npm_dir")
out=$(mktemp -d)
status=0
printf '%-60s %9s %9s %6s %6s\n' sheet parser editor reach whole
for f in $(framework_files "$npm_dir") $modern; do
    [ -f "$f" ] || { echo "missing: $f"; continue; }
    parser=$(cd "$npm_dir" && node "$here/parser_declarations.mjs" "$f")
    "$velmara" --dump "$f" > "$out/dump.json"
    set -- $(node "$here/dump_entries.mjs" "$out/dump.json")
    reach=$(awk -v a="$1" -v b="$parser" 'BEGIN { printf "%.1f%%", b ? 100 * a / b : 100 }')
    printf '%-60s %9s %9s %6s %6s\n' "${f#$npm_dir/node_modules/}" "$parser" "$1" "$reach" "$2"
    "$velmara" --write as-written "$f" > "$out/as-written.css"
    cmp -s "$f" "$out/as-written.css" || { echo "AS WRITTEN DIFFERS: $f"; status=1; }
done
rm -rf "$out"
exit $status
