// The "Where I stand" benchmark through core.wasm under node: the same JSON
// calls as the native standing_bench (written by
// `standing_bench --dump-standing FILE`). Prints one line per benchmark:
//   <name> <milliseconds per run>
// The first derivation on a fresh instance (before any tier-up) is printed as
// BM_StandingFirst.
// usage: node standing_bench_wasm.mjs INPUT_JSON [core.wasm]
import { benchSetup, ok, timeMedian } from './wasm_bench_support.mjs';

const { inputs, core } = await benchSetup('standing_bench_wasm.mjs');

const runAll = (calls) => () => {
  for (const { fn, args } of calls) ok(core.callText(fn, args), fn);
};

runAll(inputs.load)();
const firstStart = performance.now();
runAll([...inputs.setMetrics, ...inputs.derive])();
const first = performance.now() - firstStart;

console.log(`BM_StandingFirst ${first.toFixed(3)}`);
console.log(`BM_StandingCold ${timeMedian(runAll([...inputs.setMetrics, ...inputs.derive])).toFixed(3)}`);
console.log(`BM_StandingAfterAdd ${timeMedian(runAll([...inputs.addMetrics, ...inputs.derive])).toFixed(3)}`);
console.log(`BM_StandingWarm ${timeMedian(runAll(inputs.derive)).toFixed(4)}`);
runAll(inputs.forecast)();
let i = 0;
const moved = timeMedian(() => {
  runAll(i++ % 2 ? inputs.moveBack : inputs.moveThere)();
  runAll(inputs.forecast)();
});
console.log(`BM_SeasonForecastAfterBlockMove ${moved.toFixed(3)}`);
