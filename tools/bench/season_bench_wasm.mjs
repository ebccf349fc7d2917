// The season benchmark through core.wasm under node: the same inputs as the
// native season_bench (written by `season_bench --dump-season FILE`), the same
// calls through the one JSON entry point. Prints one line per benchmark:
//   <name> <milliseconds per run>
// usage: node season_bench_wasm.mjs INPUT_JSON [core.wasm]
import { benchSetup, ok, time } from './wasm_bench_support.mjs';

const { inputs, core } = await benchSetup('season_bench_wasm.mjs');

const tests = JSON.parse(ok(core.callText('scheduleTestWeeks', JSON.stringify({ plan: inputs.plan, today: inputs.weeks[0] })), 'scheduleTestWeeks')).ok;
const context = { ...inputs.context, testWeeks: tests };
const weekArgs = inputs.weeks.map((date) => JSON.stringify({ plan: inputs.plan, date, context }));
const summaryArgs = JSON.stringify({ activities: inputs.activities, date: inputs.asOf });

const season = time(() => {
  for (const args of weekArgs) ok(core.callText('generateWeek', args), 'generateWeek');
});
const summary = time(() => ok(core.callText('loadSummary', summaryArgs), 'loadSummary'));
console.log(`BM_SeasonWeeks ${season.toFixed(3)}`);
console.log(`BM_YearLoadSummary ${summary.toFixed(3)}`);
