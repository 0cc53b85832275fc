#!/usr/bin/env bash
# Builds the core library, its tests and the fuzz targets with clang under AddressSanitizer
# and UndefinedBehaviorSanitizer into build-asan/ (the normal build/ is left alone).
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build="$here/build-asan"
export CCACHE_BASEDIR="$here"
werror=OFF
[ "${CI:-}" = "true" ] && werror=ON
cmake -S "$here" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVELMARA_WERROR=$werror \
    -DCMAKE_CXX_COMPILER=clang++ -DVELMARA_CORE_ONLY=ON -DVELMARA_FUZZ=ON >/dev/null
cmake --build "$build" -j"$(nproc)"
