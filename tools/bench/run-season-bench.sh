#!/usr/bin/env bash
# Times one season natively and in core.wasm under node and prints one table.
#   tools/bench/run-season-bench.sh [BUILD_DIR]      (default: build)
# The build directory must hold bin/season_bench and wasm/bin/core.wasm
# (a default configure builds both: `cmake --build BUILD_DIR --target season_bench core_wasm`).
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=${1:-build}
case $build in /*) ;; *) build=$root/$build ;; esac
bench=$build/bin/season_bench
wasm=$build/wasm/bin/core.wasm
for f in "$bench" "$wasm"; do
  [ -e "$f" ] || { echo "missing $f: build season_bench and core_wasm first" >&2; exit 1; }
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$bench" --dump-season "$work/season.json"
"$bench" --benchmark_min_time=1 --benchmark_format=json --benchmark_out="$work/native.json" >/dev/null
node --no-warnings "$root/tools/bench/season_bench_wasm.mjs" "$work/season.json" "$wasm" >"$work/wasm.txt"

node - "$work/native.json" "$work/wasm.txt" <<'JS'
const fs = require('node:fs');
const [nativeFile, wasmFile] = process.argv.slice(2);
const native = {};
for (const b of JSON.parse(fs.readFileSync(nativeFile, 'utf8')).benchmarks) {
  // Google Benchmark reports in the benchmark's unit (milliseconds here).
  native[b.name] = b.real_time;
}
const wasm = {};
for (const line of fs.readFileSync(wasmFile, 'utf8').trim().split('\n')) {
  const [name, ms] = line.split(' ');
  wasm[name] = Number(ms);
}
const labels = {
  BM_SeasonWeeks: 'season: 52 weeks of sessions and loads',
  BM_YearLoadSummary: 'load summary of a year of activities',
};
const rows = Object.keys(labels).map((k) => [labels[k], native[k], wasm[k]]);
const width = Math.max(...rows.map((r) => r[0].length), 'benchmark'.length);
const fmt = (v) => (v === undefined ? '–' : v.toFixed(2)).padStart(10);
console.log(`${'benchmark'.padEnd(width)}  ${'native ms'.padStart(10)}  ${'wasm ms'.padStart(10)}  ${'wasm/native'.padStart(11)}`);
for (const [label, n, w] of rows) {
  const ratio = n && w ? (w / n).toFixed(2) : '–';
  console.log(`${label.padEnd(width)}  ${fmt(n)}  ${fmt(w)}  ${ratio.padStart(11)}`);
}
JS
