#!/bin/sh
# Saves the style sheets of public CSS frameworks through the command line and checks that
# nothing is lost:
# - as written, the file comes back byte for byte;
# - one rule per line and one property per line keep every rule, at-rule, selector and
#   declaration (lightningcss parses the original and the written sheet to the same
#   sheet) and every comment but those inside a selector or a value.
#
# Usage: benchmarks/sheet/check_frameworks.sh BUILD_DIR [NPM_DIR]
# The npm packages, at pinned versions, go to NPM_DIR (default /tmp/velmara-npm), outside
# the source tree.
set -eu
build=${1:?build folder}
npm_dir=${2:-/tmp/velmara-npm}
here=$(cd "$(dirname "$0")" && pwd)
velmara="$build/src/app/velmara"
export QT_QPA_PLATFORM=offscreen

packages="lightningcss@1.33.0 bootstrap@5.3.9 bulma@1.0.4 normalize.css@8.0.1 animate.css@4.1.1
jquery-ui-dist@1.13.3 font-awesome@4.7.0 @fortawesome/fontawesome-free@7.3.1 foundation-sites@6.9.0
bootstrap-icons@1.13.2 tailwindcss@2.2.19 semantic-ui-css@2.5.0 @primer/css@22.3.2 uikit@3.25.29"
mkdir -p "$npm_dir"
if [ ! -d "$npm_dir/node_modules/uikit" ] || [ ! -d "$npm_dir/node_modules/lightningcss" ]; then
    (cd "$npm_dir" && { [ -f package.json ] || npm init -y >/dev/null; } \
        && npm install --no-audit --no-fund $packages >/dev/null)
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
$m/tailwindcss/dist/tailwind.css
$m/tailwindcss/dist/tailwind.min.css
$m/semantic-ui-css/semantic.css
$m/semantic-ui-css/semantic.min.css
$m/@primer/css/dist/primer.css
$m/uikit/dist/css/uikit.css
$m/uikit/dist/css/uikit.min.css
"
out=$(mktemp -d)
status=0
for f in $files; do
    [ -f "$f" ] || { echo "missing: $f"; continue; }
    "$velmara" --write as-written "$f" > "$out/as-written.css"
    if cmp -s "$f" "$out/as-written.css"; then
        echo "as written, byte for byte: $f"
    else
        echo "AS WRITTEN DIFFERS: $f"; status=1
    fi
    set -- $(node "$here/count_comments.mjs" "$f")
    all=$1 inside=$2
    for layout in single multi; do
        "$velmara" --write "$layout" --keep-empty "$f" > "$out/$layout.css"
        (cd "$npm_dir" && node "$here/compare_css.mjs" "$f" "$out/$layout.css") || status=1
        set -- $(node "$here/count_comments.mjs" "$out/$layout.css")
        if [ "$1" -ge $((all - inside)) ] && [ "$1" -le "$all" ]; then
            echo "  $layout: $1 of $all comments ($inside inside selectors or values)"
        else
            echo "  $layout: COMMENTS LOST: $1 of $all ($inside inside selectors or values)"; status=1
        fi
    done
done
rm -rf "$out"
exit $status
