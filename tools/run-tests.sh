#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test suite:
# C++ unit tests and the real-window smoke test (ctest), the core in wasm under
# node, the UI unit tests and the browser end-to-end tests.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/tools/setup/prepare.sh"
cd "$root"
# The Garmin checks (ctest host_cli_garmin, e2e/garmin_sync) need the mock-Garmin
# test programs. The option only adds them: the app and the normal programs are
# built exactly as without it.
cmake -S . -B build -DTARVOLEN_TEST_GARMIN=ON >/dev/null
cmake --build build -j "$(nproc)" --target tarvolen-mock-garmin tarvolen-host-mockgarmin tarvolen-devserver-mockgarmin

failed=()
suite() {
  local name=$1; shift
  echo "==== $name"
  if "$@"; then echo "==== $name: ok"; else echo "==== $name: FAILED"; failed+=("$name"); fi
}

suite "C++ tests (ctest)" ctest --test-dir build --output-on-failure -j 2
# Each browser or node test gets a time limit, and the browser run as a whole one more,
# so a stuck test fails with its name instead of holding up the run.
suite "core.wasm under node" node --test --test-timeout=300000 tests/wasm/
suite "UI unit tests" bash -c 'cd ui && npx vitest run'
suite "browser end-to-end" bash -c 'cd ui && timeout --kill-after=30 1800 node --test --test-timeout=180000 e2e/'

if [ ${#failed[@]} -gt 0 ]; then
  echo "failed suites: ${failed[*]}"
  exit 1
fi
echo "all test suites passed"
