#!/usr/bin/env bash
# Runs every fuzz target for SECONDS each (default 60), one after the other, or JOBS at a
# time, and prints the executions per second of each. New inputs go to
# build-asan/fuzz-corpus/, findings to build-asan/fuzz-findings/; the committed seeds in
# fuzz/corpus/ are only read. Exits non-zero when a target found something.
#   scripts/fuzz.sh [SECONDS] [TARGET...]      JOBS=2 scripts/fuzz.sh 600
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-60}
shift || true
jobs=${JOBS:-1}
build="$here/build-asan"
[ "${FUZZ_SKIP_BUILD:-}" = "1" ] || "$here/scripts/checked-build.sh" >/dev/null

targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(reader writer validator values color settings)
logs="$build/fuzz-logs"
mkdir -p "$logs" "$build/fuzz-findings"

run() {
    local t=$1
    mkdir -p "$build/fuzz-corpus/$t"
    # A slow input is a finding too: every reader is meant to be linear.
    "$build/fuzz/fuzz_$t" "$build/fuzz-corpus/$t" "$here/fuzz/corpus/$t" \
        -max_total_time="$seconds" -timeout=25 -rss_limit_mb=3072 -max_len=16384 \
        -print_final_stats=1 -artifact_prefix="$build/fuzz-findings/$t-" \
        >"$logs/$t.log" 2>&1
}

declare -A status
pending=()
for t in "${targets[@]}"; do
    run "$t" &
    pending+=("$!:$t")
    if [ ${#pending[@]} -ge "$jobs" ]; then
        entry=${pending[0]}; pending=("${pending[@]:1}")
        if wait "${entry%%:*}"; then status[${entry#*:}]=0; else status[${entry#*:}]=1; fi
    fi
done
for entry in "${pending[@]}"; do
    if wait "${entry%%:*}"; then status[${entry#*:}]=0; else status[${entry#*:}]=1; fi
done

failed=0
printf '%-10s %12s %10s %8s  %s\n' target executions "exec/s" corpus result
for t in "${targets[@]}"; do
    log="$logs/$t.log"
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
    took=$(sed -n 's/^Done [0-9]* runs in \([0-9]*\) second.*/\1/p' "$log" | tail -1)
    corpus=$(grep -o 'corp: [0-9]*' "$log" | tail -1 | cut -d' ' -f2)
    result=ok
    if [ "${status[$t]}" != 0 ]; then
        result="FINDING: see $log"
        failed=1
    fi
    rate=-
    [ -n "${runs:-}" ] && rate=$(( runs / (${took:-$seconds} > 0 ? ${took:-$seconds} : 1) ))
    printf '%-10s %12s %10s %8s  %s\n' "$t" "${runs:--}" "$rate" "${corpus:--}" "$result"
done
exit $failed
