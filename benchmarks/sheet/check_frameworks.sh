#!/bin/sh
# Saves the style sheets of public CSS frameworks through the command line and checks that
# nothing is lost:
# - as written, the file comes back byte for byte;
# - one rule per line and one property per line keep every rule, at-rule, selector and
#   declaration (lightningcss parses the original and the written sheet to the same
#   sheet) and every comment, as a CSS parser (css-tree) lists them;
# - a Replace All of the colour used most often (or, without colours, the length used most
#   often) changes only lines that hold it and keeps every comment.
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
install_frameworks "$npm_dir" lightningcss@1.33.0 css-tree@3.2.1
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
    (cd "$npm_dir" && node "$here/parser_comments.mjs" "$f") > "$out/comments"
    all=$(wc -l < "$out/comments")
    for layout in single multi; do
        "$velmara" --write "$layout" --keep-empty "$f" > "$out/$layout.css"
        (cd "$npm_dir" && node "$here/compare_css.mjs" "$f" "$out/$layout.css") || status=1
        (cd "$npm_dir" && node "$here/parser_comments.mjs" "$out/$layout.css") > "$out/$layout.comments"
        if cmp -s "$out/comments" "$out/$layout.comments"; then
            echo "  $layout: all $all comments"
        else
            echo "  $layout: COMMENTS DIFFER from the $all of the original:"
            diff "$out/comments" "$out/$layout.comments" | head -5
            status=1
        fi
    done
    # The colour used most often, else the length; whole words, so "#fff" is not "#ffff".
    find=$(grep -oiE '#[0-9a-f]{6}\b' "$f" | tr 'A-F' 'a-f' | sort | uniq -c | sort -rn | awk '$1 > 1 {print $2; exit}')
    [ -n "$find" ] || find=$(grep -oE '\b[1-9][0-9]*(px|rem|em)\b' "$f" | sort | uniq -c | sort -rn | awk '$1 > 1 {print $2; exit}')
    if [ -n "$find" ]; then
        replacement='#0a0b0c'
        case "$find" in \#*) ;; *) replacement=987px ;; esac
        replaced=0
        "$velmara" --whole-word --replace "$find" "$replacement" "$f" > "$out/replaced.css" 2> "$out/replaced.log" \
            || replaced=$?
        if [ $replaced = 1 ]; then
            # Every place stands in a block kept whole (@keyframes, @media ...), which Replace
            # All does not reach.
            echo "  replace $find: nothing outside blocks kept whole"
        elif [ $replaced = 0 ]; then
            holding=$(grep -ciF -- "$find" "$f")
            changed=$(diff "$f" "$out/replaced.css" | grep -c '^<' || true)
            stray=$(diff "$f" "$out/replaced.css" | grep '^<' | grep -viF -- "$find" | head -3)
            (cd "$npm_dir" && node "$here/parser_comments.mjs" "$out/replaced.css") > "$out/replaced.comments"
            if [ -z "$stray" ] && [ "$changed" -le "$holding" ] && cmp -s "$out/comments" "$out/replaced.comments"; then
                echo "  replace $find: $(cat "$out/replaced.log" | sed 's/^velmara: //'), $changed of the $holding lines that hold it changed, all comments kept"
            else
                echo "  REPLACE $find: $changed lines changed of $holding that hold it; lines without it changed: $stray"; status=1
            fi
        else
            echo "  REPLACE $find FAILED: $(cat "$out/replaced.log")"; status=1
        fi
    fi
done
rm -rf "$out"
exit $status
