#!/usr/bin/env bash
# Builds the Debian package and, where the machine allows it (root, debootstrap, chroot),
# installs it with apt into a fresh Debian 12 tree and runs it there.
#   scripts/package-check.sh            build, check the package, try the clean install
#   KEEP_CHROOT=1 scripts/package-check.sh   leave the install tree for a look
# The bare Debian tree is made once (debootstrap) and kept in $VELMARA_BOOKWORM_BASE;
# every run installs into a fresh copy of it.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
base=${VELMARA_BOOKWORM_BASE:-/var/tmp/velmara-bookworm-base}

"$here/scripts/setup.sh"
cd "$here/build"
rm -f velmara_*.deb
cpack -G DEB >/dev/null
deb=$(ls velmara_*.deb)
echo "== built $deb ($(du -h "$deb" | cut -f1))"
dpkg-deb -f "$deb" Package Version Architecture Depends

expected=(
    ./usr/bin/velmara
    ./usr/share/applications/example.ostrand.Velmara.desktop
    ./usr/share/applications/ostrand-velmara.desktop
    ./usr/share/icons/hicolor/scalable/apps/example.ostrand.Velmara.svg
    ./usr/share/metainfo/example.ostrand.Velmara.metainfo.xml
    ./usr/share/ostrand-velmara/Default.css
    ./usr/share/doc/velmara/help/Overview.html
)
contents=$(dpkg-deb -c "$deb" | awk '{print $6}')
for f in "${expected[@]}"; do
    grep -qx -- "$f" <<<"$contents" || { echo "missing from the package: $f"; exit 1; }
done
echo "== the package holds the program, desktop entries, icon, AppStream data, template and help"

if [ "$(id -u)" -ne 0 ]; then
    echo "== not root: the clean install is left out"
    exit 0
fi
if ! command -v debootstrap >/dev/null; then
    DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends debootstrap >/dev/null
fi

# The Debian mirror this machine uses.
mirror=$(grep -rhoE '^(URIs:|deb)\s+https?://[^ ]+' /etc/apt/sources.list /etc/apt/sources.list.d/ 2>/dev/null \
    | awk '{print $2}' | grep -v security | head -n1 || true)
mirror=${mirror:-http://deb.debian.org/debian}

if [ ! -x "$base/usr/bin/apt-get" ]; then
    echo "== making a bare Debian 12 tree in $base from $mirror"
    rm -rf "$base"
    if ! debootstrap --variant=minbase bookworm "$base" "$mirror" >/tmp/velmara-debootstrap.log 2>&1; then
        echo "== debootstrap failed (see /tmp/velmara-debootstrap.log): the clean install is left out"
        exit 0
    fi
fi

root=$(mktemp -d /var/tmp/velmara-install.XXXXXX)
mounted=()
cleanup() {
    for ((i = ${#mounted[@]} - 1; i >= 0; i--)); do umount "${mounted[$i]}" 2>/dev/null || true; done
    if [ "${KEEP_CHROOT:-}" = 1 ]; then echo "== install tree kept in $root"; else rm -rf "$root"; fi
}
trap cleanup EXIT
cp -a "$base/." "$root/"
for m in proc dev; do
    if [ $m = proc ]; then mount -t proc proc "$root/proc" 2>/dev/null && mounted+=("$root/proc") || true
    else mount --bind /dev "$root/dev" 2>/dev/null && mounted+=("$root/dev") || true; fi
done
cp /etc/resolv.conf "$root/etc/resolv.conf" 2>/dev/null || true
cp "$deb" "$root/tmp/"

in_root() { chroot "$root" env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=/root DEBIAN_FRONTEND=noninteractive "$@"; }
echo "== apt install ./$deb in a clean Debian 12 tree"
in_root apt-get update -q >/dev/null
start=$(date +%s)
if ! in_root sh -c "cd /tmp && apt-get install -y -q ./$deb" >/tmp/velmara-apt-install.log 2>&1; then
    tail -n 20 /tmp/velmara-apt-install.log
    echo "== apt install failed"
    exit 1
fi
echo "   $(grep -cE '^(Setting up|Unpacking) ' /tmp/velmara-apt-install.log) package steps, $(($(date +%s) - start)) s"

echo "== velmara --version in the clean tree"
in_root velmara --version
for f in "${expected[@]}"; do
    [ -e "$root/${f#./}" ] || { echo "not installed: $f"; exit 1; }
done
in_root velmara --validate /usr/share/ostrand-velmara/Default.css >/dev/null
echo "== installed: program, desktop entries, icon, AppStream data, template and help; the template validates"
