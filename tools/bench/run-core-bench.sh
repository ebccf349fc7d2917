#!/usr/bin/env bash
# Runs one core benchmark natively and in core.wasm under node on the same
# inputs and prints one table.
#   tools/bench/run-core-bench.sh season|checks|analysis|standing [BUILD_DIR]     (default: build)
# season: a 52-week season's weeks, the old way (one call per week) and from
# the workspace (cold, after moving one block, after editing one week, ten
# weeks of sessions), and a year's load summary;
# checks: the plan checks of a season (cold and after moving one block) and the
# week checks of every week; analysis: the heart-rate analysis and current
# fitness over ten years of activities (also held in the workspace: cold, after
# one metrics record, warm), and one 3-hour run against its plan (its samples
# sent as JSON, and its file held in the workspace); standing: the Where-I-stand
# cards over ten years of activities (cold, after one new activity, after one
# metrics record, warm) and the season forecast after moving one block.
# The build directory must hold bin/<name>_bench and wasm/bin/core.wasm
# (`cmake --build BUILD_DIR --target <name>_bench core_wasm`).
set -euo pipefail
name=${1:?usage: tools/bench/run-core-bench.sh season|checks|analysis|standing [BUILD_DIR]}
case $name in season|checks|analysis|standing) ;; *) echo "unknown benchmark '$name' (season, checks, analysis or standing)" >&2; exit 2 ;; esac
root=$(cd "$(dirname "$0")/../.." && pwd)
build=${2:-build}
case $build in /*) ;; *) build=$root/$build ;; esac
bench=$build/bin/${name}_bench
wasm=$build/wasm/bin/core.wasm
for f in "$bench" "$wasm"; do
  [ -e "$f" ] || { echo "missing $f: build ${name}_bench and core_wasm first" >&2; exit 1; }
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$bench" "--dump-$name" "$work/inputs.json"
"$bench" --benchmark_min_time=1 --benchmark_format=json --benchmark_out="$work/native.json" >/dev/null
node --no-warnings "$root/tools/bench/${name}_bench_wasm.mjs" "$work/inputs.json" "$wasm" >"$work/wasm.txt"

node - "$work/native.json" "$work/wasm.txt" <<'JS'
const fs = require('node:fs');
const [nativeFile, wasmFile] = process.argv.slice(2);
// Label of each benchmark, and how many runs one native iteration makes.
const rows = {
  BM_SeasonWeeks: ['season: 52 weeks, one generateWeek call each (old path)', 1],
  BM_WorkspaceSeasonCold: ['season from a cold workspace (load + summary)', 1],
  BM_WorkspaceAfterBlockMove: ['season after moving one block by a week', 1],
  BM_WorkspaceAfterWeekEdit: ['season after editing one week', 1],
  BM_WorkspaceTenWeeks: ['ten weeks of sessions from a warm workspace', 1],
  BM_YearLoadSummary: ['load summary of a year of activities', 1],
  BM_PlanChecksCold: ['plan checks of a 52-week plan (JSON in and out)', 1],
  BM_PlanChecksAfterMove: ['plan checks after moving one block', 2],
  BM_PlanChecksTyped: ['plan checks, rules alone (typed plan)', 1],
  BM_SeasonWeekChecks: ['week checks of all 52 weeks', 1],
  BM_HeartRateAnalysisTyped: ['heart-rate analysis, 5,000 activities (typed)', 1],
  BM_HeartRateAnalysisCold: ['heart-rate analysis, first call (JSON, cold)', 1],
  BM_HeartRateAnalysisJson: ['heart-rate analysis, 5,000 activities (JSON)', 1],
  BM_WorkspaceHeartRateFirst: ['workspace heart rate: first set + derive on a fresh instance', 1],
  BM_WorkspaceHeartRateCold: ['workspace heart rate: 1,000 metrics set + analysis + cards', 1],
  BM_WorkspaceHeartRateAfterAdd: ['workspace heart rate: one metrics record added + derive', 1],
  BM_WorkspaceHeartRateWarm: ['workspace heart rate: analysis + cards, nothing changed', 1],
  BM_CurrentFitnessTyped: ['current fitness, 40 tests and 40 races (typed)', 1],
  BM_CurrentFitnessJson: ['current fitness (JSON)', 1],
  BM_CompareRunTyped: ['3-hour run: comparison, splits, trace (typed)', 1],
  BM_CompareRunJson: ['3-hour run: comparison, splits, trace (JSON)', 1],
  BM_ActivityDetailJson: ['3-hour run: the detail card in one call (JSON)', 1],
  BM_OpenActivity: ['3-hour run: its FIT file opened in the workspace', 1],
  BM_CompareRunHeld: ['3-hour run: comparison, splits, trace (workspace, by id)', 1],
  BM_CompareRunOneHeld: ['3-hour run: comparison alone (workspace, by id)', 1],
  BM_ActivityDetailHeld: ['3-hour run: the detail card (workspace, by id)', 1],
  BM_StandingFirst: ['where I stand: first derivation on a fresh instance', 1],
  BM_StandingCold: ['where I stand: every card, fresh workspace holding the data', 1],
  BM_StandingAfterActivity: ['where I stand: every card after one new activity', 1],
  BM_StandingMetricsSet: ['where I stand: 1,000 metrics set + every card', 1],
  BM_StandingAfterAdd: ['where I stand: one metrics record added + every card', 1],
  BM_StandingWarm: ['where I stand: every card, nothing changed', 1],
  BM_SeasonForecastAfterBlockMove: ['season forecast after moving one block', 1],
};
const toMs = { ns: 1e-6, us: 1e-3, ms: 1, s: 1000 };
// Repeated benchmarks report their median; the others their one figure.
const native = {};
const bytes = {};
for (const b of JSON.parse(fs.readFileSync(nativeFile, 'utf8')).benchmarks) {
  if (b.aggregate_name && b.aggregate_name !== 'median') continue;
  const name = (b.run_name ?? b.name).replace(/\/(repeats|iterations):\d+$/, '');
  native[name] = (b.real_time * toMs[b.time_unit]) / (rows[name]?.[1] ?? 1);
  if (b.replyBytes) bytes[name] = b.replyBytes;
}
const wasm = {};
for (const line of fs.readFileSync(wasmFile, 'utf8').trim().split('\n')) {
  const [key, ms, size] = line.split(' ');
  wasm[key] = Number(ms);
  if (size) bytes[key] = Number(size);
}
const shown = Object.keys(rows).filter((k) => k in native || k in wasm);
const width = Math.max(...shown.map((k) => rows[k][0].length), 'benchmark'.length);
const fmt = (v) => (v === undefined ? '–' : v.toFixed(3)).padStart(10);
console.log(`${'benchmark'.padEnd(width)}  ${'native ms'.padStart(10)}  ${'wasm ms'.padStart(10)}  ${'wasm/native'.padStart(11)}  ${'reply bytes'.padStart(11)}`);
for (const k of shown) {
  const [n, w] = [native[k], wasm[k]];
  const ratio = n && w ? (w / n).toFixed(2) : '–';
  const size = bytes[k] === undefined ? '–' : String(Math.round(bytes[k]));
  console.log(`${rows[k][0].padEnd(width)}  ${fmt(n)}  ${fmt(w)}  ${ratio.padStart(11)}  ${size.padStart(11)}`);
}
JS
