#!/usr/bin/env bash
# Installs what the build needs on Debian 12 (when missing) and builds into build/.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)

packages=(cmake g++ make ccache qt6-base-dev qt6-base-dev-tools qt6-webengine-dev
    qt6-webengine-dev-tools libqt6webenginecore6-bin qt6-qpa-plugins libgl-dev
    libglx-dev libvulkan-dev xvfb xauth fonts-dejavu-core poppler-utils
    clang libclang-rt-14-dev qt6-svg-dev libqt6svg6 desktop-file-utils appstream dpkg-dev file)
# lupdate and its CMake functions, for the translation template.
packages+=(qt6-tools-dev qt6-l10n-tools)

missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
    sudo=""
    [ "$(id -u)" -eq 0 ] || sudo="sudo"
    $sudo apt-get update -q
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q --no-install-recommends "${missing[@]}"
fi

build="$here/build"
werror=OFF
[ "${CI:-}" = "true" ] && werror=ON
cmake -S "$here" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVELMARA_WERROR=$werror >/dev/null
cmake --build "$build" -j"$(nproc)"
