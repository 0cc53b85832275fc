#!/usr/bin/env bash
# Start, stop and save under fire. Run by hand after a build (scripts/run.sh or test.sh):
#   scripts/under-fire.sh [starts|saves|instances|all] [ROUNDS]
# starts:    starts the editor ROUNDS times (200) under Xvfb while every core is kept
#            busy, and ends it at a random moment: Ctrl+Q, SIGTERM or SIGKILL. Counts the
#            processes that died on their own and how soon the window showed.
# saves:     kills a program saving a 10 MB sheet ROUNDS times (200) at random moments with
#            SIGKILL; the file must always be the old or the new text, and a temporary
#            file left by a kill must be gone after the next save.
# instances: two editors on the same file, then on two files, closed together: neither
#            hangs, and the settings both changed are kept.
# BUILD=folder picks the build (default: build/). Exits non-zero when a target is missed.
set -uo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD:-$here/build}
app=$build/src/app/velmara
saver=$build/benchmarks/fire/save_under_fire
what=${1:-all}
rounds=${2:-200}

need=()
for p in xvfb xauth xdotool openbox x11-utils; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || need+=("$p")
done
if [ ${#need[@]} -gt 0 ]; then
    sudo=""; [ "$(id -u)" -eq 0 ] || sudo="sudo"
    $sudo apt-get update -q && DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q --no-install-recommends "${need[@]}"
fi
[ -x "$app" ] && [ -x "$saver" ] || { echo "build first: $app, $saver" >&2; exit 2; }

work=$(mktemp -d /tmp/velmara-fire.XXXXXX)
pids=()
cleanup() {
    for p in "${pids[@]}"; do kill "$p" 2>/dev/null; done
    wait 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

export XDG_CONFIG_HOME=$work/config XDG_DATA_HOME=$work/data XDG_CACHE_HOME=$work/cache
mkdir -p "$XDG_CONFIG_HOME" "$XDG_DATA_HOME" "$XDG_CACHE_HOME"
[ "$(id -u)" -eq 0 ] && export QTWEBENGINE_DISABLE_SANDBOX=1
failed=0
now_ms() { date +%s%3N; }

# A sheet of about n rules of a framework's shapes.
make_sheet() {
    awk -v n="$2" 'BEGIN { for (i = 0; i < n; i++)
        printf(".c%d, #i%d > a:hover { color: #%06x; margin: %dpx 2px; font-family: \"Open Sans\", Arial, sans-serif; background: url(img%d.png) no-repeat; }\r\n", i, i, (i * 2654435761) % 16777216, i % 40, i) }' >"$1"
}

start_display() {
    local d
    for d in $(seq 90 120); do
        [ -e /tmp/.X11-unix/X$d ] || [ -e /tmp/.X$d-lock ] || break
    done
    Xvfb ":$d" -screen 0 1400x900x24 -nolisten tcp >/dev/null 2>&1 &
    pids+=($!)
    export DISPLAY=":$d"
    for _ in $(seq 100); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.05; done
    openbox >/dev/null 2>&1 &
    pids+=($!)
    sleep 0.5
}

# The window of process $1, once mapped; empty when it is not there.
window_of() { xdotool search --onlyvisible --pid "$1" 2>/dev/null | head -1; }

starts() {
    echo "== starts: $rounds starts under load, ended at random moments"
    local sheet=$work/start.css load=() i pid t0 shown kill_at how status died=0 late=0 times=()
    make_sheet "$sheet" 1300
    for _ in $(seq "$(nproc)"); do (while :; do :; done) & load+=($!); pids+=($!); done
    for i in $(seq "$rounds"); do
        t0=$(now_ms)
        "$app" "$sheet" >"$work/out.$i" 2>&1 &
        pid=$!
        shown=""
        # Half the starts end at any moment of the start, half once the window is there.
        if [ $((RANDOM % 2)) -eq 0 ]; then kill_at=$((t0 + RANDOM % 1500)); else kill_at=""; fi
        while kill -0 "$pid" 2>/dev/null; do
            if [ -z "$shown" ] && [ -n "$(window_of "$pid")" ]; then
                shown=$(($(now_ms) - t0)); times+=("$shown")
                [ -n "$kill_at" ] || kill_at=$(($(now_ms) + RANDOM % 2000))
            fi
            [ -z "$kill_at" ] && [ "$(($(now_ms) - t0))" -gt 15000 ] && break
            [ -n "$kill_at" ] && [ "$(now_ms)" -ge "$kill_at" ] && break
            sleep 0.01
        done
        how=$((RANDOM % 3))
        if ! kill -0 "$pid" 2>/dev/null; then
            how=died
        elif [ $how -eq 0 ] && [ -n "$(window_of "$pid")" ]; then
            xdotool windowactivate --sync "$(window_of "$pid")" key ctrl+q 2>/dev/null
            how=quit
        elif [ $how -eq 0 ] || [ $how -eq 1 ]; then
            kill -TERM "$pid"; how=TERM
        else
            kill -KILL "$pid"; how=KILL
        fi
        for _ in $(seq 300); do kill -0 "$pid" 2>/dev/null || break; sleep 0.05; done
        if kill -0 "$pid" 2>/dev/null; then
            echo "  start $i: still running 15 s after $how (hang)"
            if [ "$how" = quit ]; then
                # Whether the key could have reached it: the window with the focus, and the
                # program's own windows.
                echo "    focus on window $(xdotool getwindowfocus 2>/dev/null), active $(xdotool getactivewindow 2>/dev/null);" \
                    "the program's: $(xdotool search --pid "$pid" 2>/dev/null | tr '\n' ' ')"
            fi
            # Where it waits, for whoever looks into it.
            command -v gdb >/dev/null && gdb -q -batch -p "$pid" -ex "thread apply 1 bt 20" 2>/dev/null \
                | grep '^#' | sed 's/^/    /'
            kill -KILL "$pid"; how=hang
        fi
        wait "$pid" 2>/dev/null; status=$?
        case "$how:$status" in
            quit:0|TERM:143|KILL:137) rm -f "$work/out.$i" ;;
            *) died=$((died + 1)); echo "  start $i: ended by $how with status $status"; tail -5 "$work/out.$i" | sed 's/^/    /' ;;
        esac
        [ -z "$shown" ] || [ "$shown" -le 1000 ] || late=$((late + 1))
    done
    kill "${load[@]}" 2>/dev/null
    local sorted="" median="" p99="" n=${#times[@]}
    [ "$n" -gt 0 ] && sorted=$(printf '%s\n' "${times[@]}" | sort -n)
    [ "$n" -gt 0 ] && median=$(sed -n "$(( (n + 1) / 2 ))p" <<<"$sorted")
    [ "$n" -gt 0 ] && p99=$(sed -n "$(( (n * 99 + 99) / 100 ))p" <<<"$sorted")
    echo "  window shown in $n starts (the rest were ended earlier): median ${median:-?} ms, 99th percentile ${p99:-?} ms, over 1 s: $late"
    echo "  died on their own or hung: $died"
    local left
    sleep 2
    left=$(pgrep -f "QtWebEngineProcess" | while read -r p; do tr '\0' ' ' 2>/dev/null </proc/$p/environ | grep -q "$work" && echo "$p"; done | wc -l)
    echo "  browser processes left behind: $left"
    [ "$died" -eq 0 ] || failed=1
    [ "$n" -eq 0 ] || [ $((late * 100)) -le "$n" ] || failed=1
}

saves() {
    echo "== saves: SIGKILL during Save of a 10 MB sheet, $rounds times"
    local dir=$work/saves sheet i t0 per pid wait_ms mixed=0 old new kinds
    mkdir -p "$dir"; sheet=$dir/big.css
    make_sheet "$sheet" 62000
    cp "$sheet" "$dir/original"
    # How long a start and one save take, to spread the kills over them.
    t0=$(now_ms); "$saver" "$sheet" 2 >/dev/null || { echo "  the saver failed"; failed=1; return; }
    per=$(( ($(now_ms) - t0) ))
    cp "$dir/original" "$sheet"
    declare -A seen=()
    for i in $(seq "$rounds"); do
        "$saver" "$sheet" >/dev/null 2>&1 &
        pid=$!
        wait_ms=$((RANDOM % (per + 1)))
        sleep "$(awk -v m="$wait_ms" 'BEGIN { printf "%.3f", m / 1000 }')"
        kill -KILL "$pid" 2>/dev/null; wait "$pid" 2>/dev/null
        if cmp -s "$sheet" "$dir/original"; then kinds=old
        elif cmp -s "$sheet" "$sheet.a" || cmp -s "$sheet" "$sheet.b"; then kinds=new
        else kinds=mixed; mixed=$((mixed + 1)); cp "$sheet" "$dir/mixed.$i"; fi
        seen[$kinds]=$(( ${seen[$kinds]:-0} + 1 ))
    done
    old=$(find "$dir" -maxdepth 1 -type f ! -name 'big.css*' ! -name original ! -name 'mixed.*' | wc -l)
    "$saver" "$sheet" 1 >/dev/null 2>&1
    new=$(find "$dir" -maxdepth 1 -type f ! -name 'big.css*' ! -name original ! -name 'mixed.*' | wc -l)
    echo "  a start and two saves take ${per} ms; after the kills the file was: old ${seen[old]:-0}, new ${seen[new]:-0}, neither $mixed"
    echo "  temporary files left by the kills: $old; after the next save: $new"
    [ "$mixed" -eq 0 ] && [ "$new" -eq 0 ] || failed=1
}

# Closes the window of $1 with Ctrl+Q and waits for the process; false on a hang.
quit_app() {
    local w
    w=$(window_of "$1")
    [ -n "$w" ] && xdotool windowactivate --sync "$w" key ctrl+q 2>/dev/null
    for _ in $(seq 200); do kill -0 "$1" 2>/dev/null || { wait "$1"; return 0; }; sleep 0.05; done
    kill -KILL "$1"; return 1
}

wait_window() {
    for _ in $(seq 400); do [ -n "$(window_of "$1")" ] && return 0; sleep 0.05; done
    return 1
}

instances() {
    echo "== instances: two editors at once"
    local a=$work/one.css b=$work/two.css p1 p2 ok=1 conf
    make_sheet "$a" 50; make_sheet "$b" 50
    for pair in "$a $a" "$a $b"; do
        set -- $pair
        "$app" "$1" >/dev/null 2>&1 & p1=$!
        "$app" "$2" >/dev/null 2>&1 & p2=$!
        wait_window "$p1" && wait_window "$p2" || { echo "  a window did not show ($pair)"; ok=0; }
        quit_app "$p1" || { echo "  the first did not close"; ok=0; }
        quit_app "$p2" || { echo "  the second did not close"; ok=0; }
    done
    conf=$(find "$XDG_CONFIG_HOME" -name '*.conf' | head -1)
    if [ -z "$conf" ] || ! grep -q "one.css" "$conf" || ! grep -q "two.css" "$conf"; then
        echo "  the recent files lost one of the two sheets:"; [ -n "$conf" ] && grep -i "file" "$conf" | sed 's/^/    /'
        ok=0
    fi
    [ $ok -eq 1 ] && echo "  both opened, closed and kept their recent files" || failed=1
}

case "$what" in
    starts) start_display; starts ;;
    saves) saves ;;
    instances) start_display; instances ;;
    all) start_display; starts; saves; instances ;;
    *) echo "usage: $0 [starts|saves|instances|all] [ROUNDS]" >&2; exit 2 ;;
esac
exit $failed
