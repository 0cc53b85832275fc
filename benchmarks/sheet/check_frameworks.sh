#!/bin/sh
# Reads the style sheets of public CSS frameworks and checks that every rule, selector,
# property and value survives: lightningcss parses the original and what the reader read
# (printed back by velmara_sheet_echo) and the two must be the same.
#
# Usage: benchmarks/sheet/check_frameworks.sh BUILD_DIR [NPM_DIR]
# The npm packages go to NPM_DIR (default /tmp/velmara-npm), outside the source tree.
set -eu
build=${1:?build folder}
npm_dir=${2:-/tmp/velmara-npm}
here=$(cd "$(dirname "$0")" && pwd)
echo_tool="$build/benchmarks/sheet/velmara_sheet_echo"

mkdir -p "$npm_dir"
if [ ! -d "$npm_dir/node_modules/lightningcss" ] || [ ! -d "$npm_dir/node_modules/bootstrap" ]; then
    (cd "$npm_dir" && [ -f package.json ] || npm init -y >/dev/null)
    (cd "$npm_dir" && npm install --no-audit --no-fund lightningcss bootstrap bulma normalize.css \
        animate.css jquery-ui-dist font-awesome @fortawesome/fontawesome-free foundation-sites \
        bootstrap-icons >/dev/null)
fi

m="$npm_dir/node_modules"
files="
$m/bootstrap/dist/css/bootstrap.css
$m/bootstrap/dist/css/bootstrap.min.css
$m/bootstrap/dist/css/bootstrap-grid.rtl.css
$m/bulma/css/bulma.css
$m/bulma/css/bulma.min.css
$m/normalize.css/normalize.css
$m/animate.css/animate.css
$m/animate.css/animate.min.css
$m/jquery-ui-dist/jquery-ui.css
$m/jquery-ui-dist/jquery-ui.min.css
$m/jquery-ui-dist/jquery-ui.theme.css
$m/font-awesome/css/font-awesome.css
$m/@fortawesome/fontawesome-free/css/all.css
$m/@fortawesome/fontawesome-free/css/all.min.css
$m/foundation-sites/dist/css/foundation.css
$m/bootstrap-icons/font/bootstrap-icons.css
"
out=$(mktemp -d)
status=0
for f in $files; do
    [ -f "$f" ] || { echo "missing: $f"; continue; }
    "$echo_tool" "$f" > "$out/read.css"
    (cd "$npm_dir" && node "$here/compare_css.mjs" "$f" "$out/read.css") || status=1
done
rm -rf "$out"
exit $status
