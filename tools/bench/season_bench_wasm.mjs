// The season benchmark through core.wasm under node: the same inputs as the
// native season_bench (written by `season_bench --dump-season FILE`), the same
// calls through the one JSON entry point. Prints one line per benchmark:
//   <name> <median milliseconds per run> [<reply bytes>]
// usage: node season_bench_wasm.mjs INPUT_JSON [core.wasm]
import { benchSetup, ok, timeMedian } from './wasm_bench_support.mjs';

const { inputs, core } = await benchSetup('season_bench_wasm.mjs');

const tests = JSON.parse(ok(core.callText('scheduleTestWeeks', JSON.stringify({ plan: inputs.plan, today: inputs.weeks[0] })), 'scheduleTestWeeks')).ok;
const context = { ...inputs.context, testWeeks: tests };
const weekArgs = inputs.weeks.map((date) => JSON.stringify({ plan: inputs.plan, date, context }));
const summaryArgs = JSON.stringify({ activities: inputs.activities, date: inputs.asOf });
const ws = inputs.workspace;
const load = JSON.stringify(ws.load);

let seasonBytes = 0;
const season = timeMedian(() => {
  seasonBytes = 0;
  for (const args of weekArgs) seasonBytes += ok(core.callText('generateWeek', args), 'generateWeek').length;
});
const summary = timeMedian(() => ok(core.callText('loadSummary', summaryArgs), 'loadSummary'));

let coldBytes = 0;
const cold = timeMedian(() => {
  ok(core.callText('workspaceLoad', load), 'workspaceLoad');
  coldBytes = ok(core.callText('seasonSummary', '{}'), 'seasonSummary').length;
});

// One change, then the summary; every other run changes it back.
function changeThenSummary(there, back) {
  const changes = [JSON.stringify(ws[there]), JSON.stringify(ws[back])];
  ok(core.callText('workspaceLoad', load), 'workspaceLoad');
  ok(core.callText('seasonSummary', '{}'), 'seasonSummary');
  let i = 0;
  let bytes = 0;
  const ms = timeMedian(() => {
    ok(core.callText('workspaceChange', changes[i++ % 2]), 'workspaceChange');
    bytes = ok(core.callText('seasonSummary', '{}'), 'seasonSummary').length;
  });
  return [ms, bytes];
}
const [moved, movedBytes] = changeThenSummary('moveThere', 'moveBack');
const [edited, editedBytes] = changeThenSummary('edit', 'unedit');

ok(core.callText('workspaceLoad', load), 'workspaceLoad');
const tenWeeksArgs = JSON.stringify({ from: inputs.weeks[20], count: 10 });
let tenBytes = 0;
const tenWeeks = timeMedian(() => {
  tenBytes = ok(core.callText('workspaceWeeks', tenWeeksArgs), 'workspaceWeeks').length;
});

console.log(`BM_SeasonWeeks ${season.toFixed(3)} ${seasonBytes}`);
console.log(`BM_WorkspaceSeasonCold ${cold.toFixed(3)} ${coldBytes}`);
console.log(`BM_WorkspaceAfterBlockMove ${moved.toFixed(3)} ${movedBytes}`);
console.log(`BM_WorkspaceAfterWeekEdit ${edited.toFixed(3)} ${editedBytes}`);
console.log(`BM_WorkspaceTenWeeks ${tenWeeks.toFixed(3)} ${tenBytes}`);
console.log(`BM_YearLoadSummary ${summary.toFixed(3)}`);
