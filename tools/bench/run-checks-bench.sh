#!/usr/bin/env bash
# Times the plan and week checks of one season natively and in core.wasm under
# node and prints one table.
#   tools/bench/run-checks-bench.sh [BUILD_DIR]      (default: build)
# The build directory must hold bin/checks_bench and wasm/bin/core.wasm.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=${1:-build}
case $build in /*) ;; *) build=$root/$build ;; esac
bench=$build/bin/checks_bench
wasm=$build/wasm/bin/core.wasm
for f in "$bench" "$wasm"; do
  [ -e "$f" ] || { echo "missing $f: build checks_bench and core_wasm first" >&2; exit 1; }
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$bench" --dump-checks "$work/checks.json"
"$bench" --benchmark_min_time=1 --benchmark_format=json --benchmark_out="$work/native.json" >/dev/null
node --no-warnings "$root/tools/bench/checks_bench_wasm.mjs" "$work/checks.json" "$wasm" >"$work/wasm.txt"

node - "$work/native.json" "$work/wasm.txt" <<'JS'
const fs = require('node:fs');
const [nativeFile, wasmFile] = process.argv.slice(2);
const toMs = { ns: 1e-6, us: 1e-3, ms: 1, s: 1000 };
const native = {};
for (const b of JSON.parse(fs.readFileSync(nativeFile, 'utf8')).benchmarks) {
  let ms = b.real_time * toMs[b.time_unit];
  // The after-move run checks two plans per iteration.
  if (b.name === 'BM_PlanChecksAfterMove') ms /= 2;
  native[b.name] = ms;
}
const wasm = {};
for (const line of fs.readFileSync(wasmFile, 'utf8').trim().split('\n')) {
  const [name, ms] = line.split(' ');
  wasm[name] = Number(ms);
}
const labels = {
  BM_PlanChecksCold: 'plan checks of a 52-week plan (JSON in and out)',
  BM_PlanChecksAfterMove: 'plan checks after moving one block',
  BM_PlanChecksTyped: 'plan checks, rules alone (typed plan)',
  BM_SeasonWeekChecks: 'week checks of all 52 weeks',
};
const rows = Object.keys(labels).map((k) => [labels[k], native[k], wasm[k]]);
const width = Math.max(...rows.map((r) => r[0].length), 'benchmark'.length);
const fmt = (v) => (v === undefined ? '–' : v.toFixed(3)).padStart(10);
console.log(`${'benchmark'.padEnd(width)}  ${'native ms'.padStart(10)}  ${'wasm ms'.padStart(10)}`);
for (const [label, n, w] of rows) console.log(`${label.padEnd(width)}  ${fmt(n)}  ${fmt(w)}`);
JS
