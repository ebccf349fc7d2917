// The "Where I stand" benchmark through core.wasm under node: the same JSON
// calls as the native standing_bench (written by
// `standing_bench --dump-standing FILE`). Prints one line per benchmark:
//   <name> <milliseconds per run>
// The first derivation on a fresh instance (before any tier-up) is printed as
// BM_StandingFirst; BM_StandingCold is the first derivation after the data is
// loaded afresh (a new workspace state, the code already compiled).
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

// The median of `runs` timings of `timed`, each after its untimed `setup`.
const medianAfter = (setup, timed, runs = 20) => {
  const times = [];
  for (let k = 0; k < runs; k += 1) {
    setup();
    const t0 = performance.now();
    timed();
    times.push(performance.now() - t0);
  }
  times.sort((a, b) => a - b);
  return times[Math.floor(times.length / 2)];
};

console.log(`BM_StandingFirst ${first.toFixed(3)}`);
const cold = medianAfter(runAll([...inputs.load, ...inputs.setMetrics]), runAll(inputs.derive));
console.log(`BM_StandingCold ${cold.toFixed(3)}`);
const afterActivity = medianAfter(() => {
  runAll([...inputs.withoutActivity, ...inputs.derive])();
  runAll(inputs.withActivity)();
}, runAll(inputs.derive), 30);
runAll(inputs.withoutActivity)();
console.log(`BM_StandingAfterActivity ${afterActivity.toFixed(3)}`);
console.log(`BM_StandingMetricsSet ${timeMedian(runAll([...inputs.setMetrics, ...inputs.derive])).toFixed(3)}`);
console.log(`BM_StandingAfterAdd ${timeMedian(runAll([...inputs.addMetrics, ...inputs.derive])).toFixed(3)}`);
console.log(`BM_StandingWarm ${timeMedian(runAll(inputs.derive)).toFixed(4)}`);
runAll(inputs.forecast)();
let i = 0;
const moved = timeMedian(() => {
  runAll(i++ % 2 ? inputs.moveBack : inputs.moveThere)();
  runAll(inputs.forecast)();
});
console.log(`BM_SeasonForecastAfterBlockMove ${moved.toFixed(3)}`);
