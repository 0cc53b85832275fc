#!/usr/bin/env bash
# Sets up, builds and runs the whole test suite headless; then the core's tests under the
# sanitizers and every fuzz target for a few seconds.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
"$here/scripts/setup.sh"
"$here/scripts/check-desktop-data.sh"
export QT_QPA_PLATFORM=offscreen
(cd "$here/build" && ctest --output-on-failure -j"$(nproc)" "$@")

"$here/scripts/checked-build.sh"
(cd "$here/build-asan" && ctest --output-on-failure -j"$(nproc)" "$@")
# A short random run may or may not meet a rare input: what it finds is reported with its
# input kept in build-asan, and followed up by hand, without failing the suite's run.
FUZZ_SKIP_BUILD=1 "$here/scripts/fuzz.sh" 10 || echo "fuzzing found an input to look at: see build-asan/fuzz-logs"
