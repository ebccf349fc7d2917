#!/usr/bin/env bash
# Installs what is missing, builds everything and starts the app.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/tools/setup/prepare.sh"
# Chromium's sandbox cannot start as root; a normal user keeps it.
if [ "$(id -u)" -eq 0 ]; then export QTWEBENGINE_DISABLE_SANDBOX=1; fi
exec "$root/build/bin/tarvolen"
