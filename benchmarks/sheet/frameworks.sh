# The public framework packages the checks run on, at pinned versions, and their dist
# style sheets. Sourced by the scripts beside it and in benchmarks/validation.
# install_frameworks NPM_DIR [EXTRA_PACKAGE...] installs them (once) into NPM_DIR.
framework_packages="bootstrap@5.3.9 bulma@1.0.4 normalize.css@8.0.1 animate.css@4.1.1
jquery-ui-dist@1.13.3 font-awesome@4.7.0 @fortawesome/fontawesome-free@7.3.1 foundation-sites@6.9.0
bootstrap-icons@1.13.2 tailwindcss@2.2.19 semantic-ui-css@2.5.0 @primer/css@22.3.2 uikit@3.25.29"

install_frameworks() {
    dir=$1
    shift
    mkdir -p "$dir"
    missing=0
    [ -d "$dir/node_modules/uikit" ] || missing=1
    for extra in "$@"; do
        [ -d "$dir/node_modules/${extra%@*}" ] || missing=1
    done
    if [ $missing = 1 ]; then
        (cd "$dir" && { [ -f package.json ] || npm init -y >/dev/null; } \
            && npm install --no-audit --no-fund $framework_packages "$@" >/dev/null)
    fi
}

# framework_files NPM_DIR: one dist sheet a line, minified copies included.
framework_files() {
    m="$1/node_modules"
    cat <<LIST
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
LIST
}

# install_modern_frameworks NPM_DIR: today's sheets built on native nesting and @layer, in
# NPM_DIR/modern (Tailwind 4 cannot share node_modules with Tailwind 2): daisyUI 5 as
# shipped, and the Tailwind 4 build (with daisyUI) of the page in tw4-page/. Prints their paths.
modern_packages="daisyui@5.8.3 tailwindcss@4.3.5 @tailwindcss/cli@4.3.5"
install_modern_frameworks() {
    dir=$1/modern
    here_=$(cd "$(dirname "$0")" && pwd)
    mkdir -p "$dir"
    if [ ! -d "$dir/node_modules/daisyui" ]; then
        (cd "$dir" && { [ -f package.json ] || npm init -y >/dev/null; } \
            && npm install --no-audit --no-fund $modern_packages >/dev/null 2>&1)
    fi
    if [ ! -f "$dir/tw4-page.css" ]; then
        cp "$here_/tw4-page/input.css" "$here_/tw4-page/index.html" "$dir/"
        (cd "$dir" && ./node_modules/.bin/tailwindcss -i input.css -o tw4-page.css >/dev/null 2>&1)
    fi
    echo "$dir/node_modules/daisyui/daisyui.css"
    echo "$dir/tw4-page.css"
}
