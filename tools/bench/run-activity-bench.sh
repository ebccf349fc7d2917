#!/usr/bin/env bash
# Activity files in core.wasm beside JavaScript readers, decoded to JSON and
# measured inside (measureActivityFile), and the metrics of a 3-hour run in
# wasm; then, unless --wasm-only, the native activity_bench. The readers
# (devDependencies of the benchmark only, licences from their package.json):
#   FIT       fit-file-parser (MIT)                           column "JS MB/s"
#   GPX, TCX  @tmcw/togeojson (BSD-2-Clause) over an
#             @xmldom/xmldom (MIT) DOM, the popular reader     column "togeojson"
#   GPX, TCX  a regular-expression scanner of ours in
#             activity_bench_wasm.mjs, no DOM                  column "JS MB/s"
#   tools/bench/run-activity-bench.sh [--wasm-only] [BUILD_DIR]     (default: build)
# The build directory must hold bin/activity_bench and wasm/bin/core.wasm
# (`cmake --build BUILD_DIR --target activity_bench core_wasm`), and ui/ its
# npm packages (`npm ci` in ui/).
set -euo pipefail
native=1
if [ "${1:-}" = --wasm-only ]; then native=0; shift; fi
root=$(cd "$(dirname "$0")/../.." && pwd)
build=${1:-build}
case $build in /*) ;; *) build=$root/$build ;; esac
bench=$build/bin/activity_bench
wasm=$build/wasm/bin/core.wasm
for f in "$bench" "$wasm"; do
  [ -e "$f" ] || { echo "missing $f: build activity_bench and core_wasm first" >&2; exit 1; }
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$bench" --dump-three-hour "$work"
node --no-warnings "$root/tools/bench/activity_bench_wasm.mjs" "$work" "$wasm"
if [ "$native" = 1 ]; then
  echo
  echo "native:"
  "$bench" --benchmark_min_time=1
fi
