#!/bin/sh
# Our validator beside css-tree's lexer, in one run:
# - false Errors: on the dist sheets of public CSS frameworks, every Error of
#   `velmara --validate` whose declaration css-tree's lexer accepts (or cannot match because
#   of var()); target zero, and at most one Query per 1,000 declarations;
# - speed: reading and validating a 10 MB sheet made of framework sheets, against
#   css-tree parsing it and matching every declaration, each after a warm-up (target: at
#   least 5 times css-tree's throughput); and our time at 1, 10 and 50 MB (linear).
#   Times are processor times of the process: the machine may be shared.
#
# Usage: benchmarks/validation/compare_csstree.sh BUILD_DIR [NPM_DIR]
# css-tree and the frameworks, at pinned versions, go to NPM_DIR (default
# /tmp/velmara-npm), outside the source tree.
set -eu
build=${1:?build folder}
npm_dir=${2:-/tmp/velmara-npm}
here=$(cd "$(dirname "$0")" && pwd)
velmara="$build/src/app/velmara"
bench="$build/benchmarks/validation/bench_validation"
export QT_QPA_PLATFORM=offscreen

. "$here/../sheet/frameworks.sh"
install_frameworks "$npm_dir" css-tree@3.2.1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

echo "False Errors (Errors whose declaration css-tree's lexer accepts or cannot match):"
total_decl=0 total_err=0 total_false=0 total_query=0
for f in $(framework_files "$npm_dir"); do
    [ -f "$f" ] || { echo "missing: $f"; continue; }
    "$velmara" --validate --json "$f" > "$work/findings.json" || true
    (cd "$npm_dir" && node "$here/csstree_check.mjs" errors "$f" "$work/findings.json") > "$work/result"
    set -- $(head -n 1 "$work/result")
    echo "  ${f#$npm_dir/node_modules/}: $1 declarations, $2 Errors, $3 false, $4 Queries"
    tail -n +2 "$work/result"
    total_decl=$((total_decl + $1)) total_err=$((total_err + $2))
    total_false=$((total_false + $3)) total_query=$((total_query + $4))
done
echo "All: $total_decl declarations, $total_err Errors, $total_false false Errors," \
    "$total_query Queries ($(awk "BEGIN { printf \"%.2f\", $total_query * 1000 / $total_decl }") per 1,000 declarations)"

# Sheets of 1, 10 and 50 MB, framework sheets one after another.
m="$npm_dir/node_modules"
parts="$m/bootstrap/dist/css/bootstrap.css $m/bulma/css/bulma.css $m/foundation-sites/dist/css/foundation.css
$m/@primer/css/dist/primer.css $m/uikit/dist/css/uikit.css $m/semantic-ui-css/semantic.css
$m/tailwindcss/dist/tailwind.css $m/jquery-ui-dist/jquery-ui.css"
for size in 1 10 50; do
    out="$work/sheet-$size.css"
    : > "$out"
    while [ "$(wc -c < "$out")" -lt $((size * 1024 * 1024)) ]; do
        for p in $parts; do cat "$p" >> "$out"; [ "$(wc -c < "$out")" -lt $((size * 1024 * 1024)) ] || break; done
    done
done
echo "Speed:"
set -- $(cd "$npm_dir" && node "$here/csstree_check.mjs" time "$work/sheet-10.css")
csstree_rate=$1
echo "  css-tree: $2 MB parsed and matched in $3 ms: $1 MB/s ($4 declarations)"
"$bench" --file "$work/sheet-1.css" "$work/sheet-10.css" "$work/sheet-50.css" | tee "$work/ours"
ours=$(grep sheet-10 "$work/ours" | sed 's/.*read and validate [0-9.]* ms (\([0-9.]*\) MB\/s).*/\1/')
echo "  ratio at 10 MB (reading and validating, against css-tree's parse and match):" \
    "$(awk "BEGIN { printf \"%.1f\", $ours / $csstree_rate }")"
per_mb() { grep "$1" "$work/ours" | sed 's/.*: \([0-9.]*\) MB,.*read and validate \([0-9.]*\) ms.*/\2 \1/' \
    | awk '{ printf "%.3f", $1 / $2 }'; }
echo "  time per MB at 50 MB against 1 MB: $(awk "BEGIN { printf \"%.2f\", $(per_mb sheet-50) / $(per_mb sheet-1.css) }")"
