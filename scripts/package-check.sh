#!/usr/bin/env bash
# Builds the Debian package and, where the machine allows it (root, debootstrap, chroot),
# installs it with apt into a fresh Debian 12 tree and runs it there.
#   scripts/package-check.sh            build, check the package, try the clean install
#   KEEP_CHROOT=1 scripts/package-check.sh   leave the install tree for a look
#   VELMARA_DEB=path/velmara_0.1.0_amd64.deb scripts/package-check.sh   check that package
# The bare Debian tree is made once (debootstrap) and kept in $VELMARA_BOOKWORM_BASE;
# every run installs into a fresh copy of it.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
base=${VELMARA_BOOKWORM_BASE:-/var/tmp/velmara-bookworm-base}

if [ -n "${VELMARA_DEB:-}" ]; then
    # A package built before: only the checks and the clean install.
    cd "$(dirname "$VELMARA_DEB")"
    deb=$(basename "$VELMARA_DEB")
else
    "$here/scripts/setup.sh"
    cd "$here/build"
    rm -f velmara_*.deb
    cpack -G DEB >/dev/null
    deb=$(ls velmara_*.deb)
fi
echo "== built $deb ($(du -h "$deb" | cut -f1))"
dpkg-deb -f "$deb" Package Version Architecture Depends

expected=(
    ./usr/bin/velmara
    ./usr/lib/velmara/velmara_browser.so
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
echo "== the package holds the program, its browser module, desktop entries, icon, AppStream data, template and help"

if [ "$(id -u)" -ne 0 ]; then
    echo "== not root: the clean install is left out"
    exit 0
fi
if ! command -v debootstrap >/dev/null; then
    DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends debootstrap >/dev/null
fi

# The Debian mirror this machine uses: only sources apt reads (not ones set aside under
# another name), and only Debian's own archive, not a vendor's or the security one.
mirror=$(cat /etc/apt/sources.list /etc/apt/sources.list.d/*.list /etc/apt/sources.list.d/*.sources 2>/dev/null \
    | grep -oE '^(URIs:|deb)\s+https?://[^ ]+' | awk '{print $2}' | grep -E '/debian/?$' | head -n1 || true)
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
    # Whatever still runs inside the tree (started by this script) goes first.
    for p in /proc/[0-9]*; do
        [ "$(readlink "$p/root" 2>/dev/null)" = "$root" ] && kill "${p#/proc/}" 2>/dev/null
    done
    sleep 1
    for ((i = ${#mounted[@]} - 1; i >= 0; i--)); do umount "${mounted[$i]}" 2>/dev/null || umount -l "${mounted[$i]}"; done
    if grep -q " $root/" /proc/mounts; then
        # Never delete through a mount: leave the tree for a look by hand.
        echo "== something is still mounted below $root: it is left in place"
    elif [ "${KEEP_CHROOT:-}" = 1 ]; then
        echo "== install tree kept in $root"
    else
        rm -rf --one-file-system "$root"
    fi
}
trap cleanup EXIT
cp -a "$base/." "$root/"
# The tree gets file systems of its own, never the machine's /dev: debootstrap made its
# device nodes, and the browser engine needs shared memory and terminals.
mount -t proc proc "$root/proc" 2>/dev/null && mounted+=("$root/proc") || true
mount -t tmpfs -o mode=1777 tmpfs "$root/dev/shm" 2>/dev/null && mounted+=("$root/dev/shm") || true
mount -t devpts -o newinstance,ptmxmode=0666 devpts "$root/dev/pts" 2>/dev/null && mounted+=("$root/dev/pts") || true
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

# As a user would start it: the menu entry's command, under Xvfb with a window manager.
echo "== starting the desktop entry's command under Xvfb with openbox"
in_root apt-get install -y -q --no-install-recommends xvfb xauth openbox xdotool >/tmp/velmara-apt-x.log 2>&1
exec_line=$(sed -n 's/^Exec=//p' "$root/usr/share/applications/example.ostrand.Velmara.desktop" | head -n1)
command=${exec_line//%f/}
cat >"$root/tmp/menu-start.sh" <<SCRIPT
#!/bin/sh
Xvfb :184 -screen 0 1280x800x24 >/tmp/xvfb.log 2>&1 &
xvfb=\$!
sleep 2
export DISPLAY=:184 XDG_RUNTIME_DIR=/tmp/runtime HOME=/tmp/home
mkdir -p /tmp/runtime /tmp/home && chmod 700 /tmp/runtime
openbox >/dev/null 2>&1 &
wm=\$!
sleep 1
$command >/tmp/velmara.log 2>&1 &
app=\$!
shown=no
for i in \$(seq 1 60); do
    if xdotool search --onlyvisible --name "Ostrand Velmara" >/dev/null 2>&1; then shown=yes; break; fi
    sleep 0.5
done
echo "window shown: \$shown after \$i checks"
# The preview's browser module loads once the window has been painted.
sleep 3
if grep -q "browser could not be loaded" /tmp/velmara.log; then cat /tmp/velmara.log; shown=no; fi
kill \$app 2>/dev/null
sleep 2
kill \$wm \$xvfb 2>/dev/null
[ \$shown = yes ]
SCRIPT
chmod +x "$root/tmp/menu-start.sh"
if in_root /tmp/menu-start.sh; then
    echo "== the menu entry starts the editor: its window appeared"
else
    tail -n 20 "$root/tmp/velmara.log"
    echo "== the editor's window did not appear"
    exit 1
fi
