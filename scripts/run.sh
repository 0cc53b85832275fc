#!/usr/bin/env bash
# Sets up, builds and starts the editor: scripts/run.sh [FILE]
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
"$here/scripts/setup.sh"
# Chromium refuses to start as root with its sandbox on.
[ "$(id -u)" -eq 0 ] && export QTWEBENGINE_DISABLE_SANDBOX=1
exec "$here/build/src/app/velmara" "$@"
