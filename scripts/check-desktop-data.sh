#!/usr/bin/env bash
# Checks the desktop entries and the AppStream data: any warning fails.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
status=0
for entry in "$here"/data/desktop/*.desktop; do
    # desktop-file-validate exits 0 on warnings and hints, so its output decides.
    out=$(desktop-file-validate "$entry" 2>&1) || status=1
    if [ -n "$out" ]; then
        echo "$out"
        status=1
    fi
done
for metainfo in "$here"/data/desktop/*.metainfo.xml; do
    # Infos (such as the "example" domain not being a known one) pass; warnings fail.
    appstreamcli validate --no-net "$metainfo" || status=1
done
[ $status -eq 0 ] && echo "desktop entries and AppStream data: valid"
exit $status
