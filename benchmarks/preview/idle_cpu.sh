#!/usr/bin/env bash
# Processor use of the editor and its browser processes while nothing changes.
# Starts the editor on FILE (offscreen unless DISPLAY is set), lets the preview settle,
# then reads /proc over a window of seconds.
#   benchmarks/preview/idle_cpu.sh BUILD_DIR FILE [SETTLE_SECONDS] [WINDOW_SECONDS]
set -euo pipefail
build=${1:?build folder}
file=${2:?style sheet}
settle=${3:-8}
window=${4:-10}
program="$build/src/app/velmara"
home=$(mktemp -d)
trap 'kill "$pid" 2>/dev/null || true; rm -rf "$home"' EXIT

export XDG_CONFIG_HOME="$home/config" XDG_DATA_HOME="$home/data"
[ -n "${DISPLAY:-}" ] || export QT_QPA_PLATFORM=offscreen
"$program" "$file" >/dev/null 2>&1 &
pid=$!
sleep "$settle"

ticks() {
    local total=0 p
    for p in "$@"; do
        [ -r "/proc/$p/stat" ] || continue
        # utime and stime: fields 14 and 15, counted after the command's closing parenthesis.
        total=$((total + $(sed 's/.*) //' "/proc/$p/stat" | awk '{print $12 + $13}')))
    done
    echo "$total"
}
browsers=$(pgrep -P "$pid" -f QtWebEngineProcess || true)
all_browsers=$(for b in $browsers; do echo "$b"; pgrep -P "$b" || true; done)
hz=$(getconf CLK_TCK)
e0=$(ticks "$pid"); b0=$(ticks $all_browsers)
sleep "$window"
e1=$(ticks "$pid"); b1=$(ticks $all_browsers)
awk -v e=$((e1 - e0)) -v b=$((b1 - b0)) -v hz="$hz" -v w="$window" 'BEGIN {
    printf "idle for %d s after settling: editor %.1f %% of a core, browser %.1f %% of a core\n",
           w, 100 * e / hz / w, 100 * b / hz / w }'
