// The checks benchmark through core.wasm under node: the same inputs as the
// native checks_bench (written by `checks_bench --dump-checks FILE`), the same
// calls through the one JSON entry point. Prints one line per benchmark:
//   <name> <milliseconds per run>
// usage: node checks_bench_wasm.mjs INPUT_JSON [core.wasm]
import { benchSetup, ok, time } from './wasm_bench_support.mjs';

const { inputs, core } = await benchSetup('checks_bench_wasm.mjs');

const plan = JSON.stringify(inputs.plan);
const moved = JSON.stringify(inputs.moved);
const weeks = inputs.weeks.map((w) => JSON.stringify(w));

// V8 compiles hot wasm functions again in the background (tier-up); a warm-up
// second first keeps that out of whichever benchmark happens to run first.
time(() => {
  ok(core.callText('planChecks', plan), 'planChecks');
  ok(core.callText('weekChecks', weeks[weeks.length - 1]), 'weekChecks');
});

const cold = time(() => ok(core.callText('planChecks', plan), 'planChecks'));
const afterMove = time(() => {
  ok(core.callText('planChecks', moved), 'planChecks');
  ok(core.callText('planChecks', plan), 'planChecks');
}) / 2;
const season = time(() => {
  for (const args of weeks) ok(core.callText('weekChecks', args), 'weekChecks');
});
console.log(`BM_PlanChecksCold ${cold.toFixed(4)}`);
console.log(`BM_PlanChecksAfterMove ${afterMove.toFixed(4)}`);
console.log(`BM_SeasonWeekChecks ${season.toFixed(3)}`);
