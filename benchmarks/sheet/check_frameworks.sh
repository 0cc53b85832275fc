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

. "$here/frameworks.sh"
install_frameworks "$npm_dir" lightningcss@1.33.0
files=$(framework_files "$npm_dir")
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
