#!/bin/sh
# Times the reader, the writer and lightningcss on the same generated 10 MB sheet, in the
# same run, and prints the throughputs and the ratios (target: each at least 5 times as fast).
# Also runs the reader's full benchmark (1, 10, 50 MB: throughput, peak memory, growth).
#
# Usage: benchmarks/sheet/compare_lightningcss.sh BUILD_DIR [WORK_DIR]
# lightningcss is installed with npm into WORK_DIR (default /tmp/velmara-npm), outside the
# source tree; the generated sheets go to WORK_DIR/sheets.
set -eu
build=${1:?build folder}
work=${2:-/tmp/velmara-npm}
here=$(cd "$(dirname "$0")" && pwd)
bench="$build/benchmarks/sheet/velmara_bench_sheet"
[ -x "$bench" ] || { echo "build velmara_bench_sheet first" >&2; exit 1; }

mkdir -p "$work/sheets"
if [ ! -d "$work/node_modules/lightningcss" ]; then
    (cd "$work" && { [ -f package.json ] || npm init -y >/dev/null; } && npm install --no-audit --no-fund lightningcss >/dev/null)
fi

sheet="$work/sheets/sheet-10mb.css"
"$bench" --generate 10 "$sheet"

ours=$("$bench" --measure "$sheet")
theirs=$(cd "$work" && node "$here/time_lightningcss.mjs" "$sheet")
echo "$ours"
echo "$theirs"
# One ratio per phase of ours (read, write, writeM) against lightningcss's parse and print.
echo "$ours" | awk -v theirs="$theirs" 'BEGIN { split(theirs, t, " +") }
NF >= 12 {
    printf "%s / lightningcss throughput: %.1f x in processor time, %.1f x on the clock (target at least 5)\n",
        $1, $7 / t[7], $12 / t[12]
}'

echo
"$bench" --dir "$work/sheets"
