#!/usr/bin/env bash
# Shared set-up of the two top-level commands: Debian packages, npm packages,
# configure and build everything into build/. Safe to run again: it installs only
# what is missing and builds incrementally.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
cd "$root"

bash tools/setup/install-deps.sh

# npm ci only when node_modules is missing or older than the lock file.
stamp=ui/node_modules/.tarvolen-installed
if [ ! -f "$stamp" ] || [ ui/package-lock.json -nt "$stamp" ]; then
  (cd ui && npm ci --no-audit --no-fund)
  touch "$stamp"
fi

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j "$(nproc)"
