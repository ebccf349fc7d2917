// The analysis benchmark through core.wasm under node: the same JSON calls as
// the native analysis_bench (written by `analysis_bench --dump-analysis FILE`).
// Prints one line per benchmark:  <name> <milliseconds per run>
// The heart-rate analysis is timed cold as well: its first call on a fresh
// instance, before any tier-up.
// usage: node analysis_bench_wasm.mjs INPUT_JSON [core.wasm]
import { benchSetup, ok, time, timeMedian } from './wasm_bench_support.mjs';

const { inputs, core } = await benchSetup('analysis_bench_wasm.mjs');

const runAll = (calls) => () => {
  for (const { fn, args } of calls) ok(core.callText(fn, args), fn);
};

const coldStart = performance.now();
runAll(inputs.heartRate)();
const cold = performance.now() - coldStart;

// A warm-up second first keeps tier-up out of whichever benchmark runs first.
time(() => {
  runAll(inputs.heartRate)();
  runAll(inputs.compare)();
});

// The workspace: loaded once (not timed), then the metrics set and the
// analysis derived, first on the fresh instance (cold), then repeatedly.
const ws = inputs.workspace;
runAll(ws.load)();
const wsColdStart = performance.now();
runAll([...ws.setMetrics, ...ws.derive])();
const wsCold = performance.now() - wsColdStart;

console.log(`BM_HeartRateAnalysisCold ${cold.toFixed(3)}`);
console.log(`BM_WorkspaceHeartRateFirst ${wsCold.toFixed(3)}`);
console.log(`BM_WorkspaceHeartRateCold ${timeMedian(runAll([...ws.setMetrics, ...ws.derive])).toFixed(3)}`);
console.log(`BM_WorkspaceHeartRateAfterAdd ${timeMedian(runAll([...ws.addMetrics, ...ws.derive])).toFixed(3)}`);
console.log(`BM_WorkspaceHeartRateWarm ${timeMedian(runAll(ws.derive)).toFixed(4)}`);
console.log(`BM_HeartRateAnalysisJson ${time(runAll(inputs.heartRate)).toFixed(3)}`);
console.log(`BM_CurrentFitnessJson ${time(runAll(inputs.fitness)).toFixed(4)}`);
console.log(`BM_CompareRunJson ${time(runAll(inputs.compare)).toFixed(3)}`);
console.log(`BM_ActivityDetailJson ${time(runAll(inputs.detail)).toFixed(3)}`);
// The run through the workspace: opened once, then named by activity id.
console.log(`BM_OpenActivity ${time(runAll(inputs.open)).toFixed(3)}`);
console.log(`BM_CompareRunHeld ${time(runAll(inputs.compareHeld)).toFixed(3)}`);
console.log(`BM_CompareRunOneHeld ${timeMedian(runAll(inputs.compareHeld.slice(0, 1))).toFixed(4)}`);
console.log(`BM_ActivityDetailHeld ${time(runAll(inputs.detailHeld)).toFixed(3)}`);
