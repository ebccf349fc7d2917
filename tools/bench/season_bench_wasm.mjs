// The season benchmark through core.wasm under node: the same inputs as the
// native season_bench (written by `season_bench --dump-season FILE`), the same
// calls through the one JSON entry point. Prints one line per benchmark:
//   <name> <milliseconds per run>
// usage: node season_bench_wasm.mjs SEASON_JSON [core.wasm]
import { readFile } from 'node:fs/promises';
import { loadCore, coreWasmPath } from '../../tests/wasm/core_loader.mjs';

const [seasonFile, wasmFile] = process.argv.slice(2);
if (!seasonFile) {
  console.error('usage: node season_bench_wasm.mjs SEASON_JSON [core.wasm]');
  process.exit(2);
}
const inputs = JSON.parse(await readFile(seasonFile, 'utf8'));
const core = await loadCore(wasmFile ?? coreWasmPath());

function ok(reply, what) {
  if (!reply.startsWith('{"ok":')) throw new Error(`${what}: ${reply.slice(0, 300)}`);
  return reply;
}

const tests = JSON.parse(ok(core.callText('scheduleTestWeeks', JSON.stringify({ plan: inputs.plan, today: inputs.weeks[0] })), 'scheduleTestWeeks')).ok;
const context = { ...inputs.context, testWeeks: tests };
const weekArgs = inputs.weeks.map((date) => JSON.stringify({ plan: inputs.plan, date, context }));
const summaryArgs = JSON.stringify({ activities: inputs.activities, date: inputs.asOf });

// Runs `once` until at least `minMs` have passed (after one warm-up) and gives ms per run.
function time(once, minMs = 1000) {
  once();
  let runs = 0;
  const start = performance.now();
  let elapsed = 0;
  while (elapsed < minMs) {
    once();
    runs += 1;
    elapsed = performance.now() - start;
  }
  return elapsed / runs;
}

const season = time(() => {
  for (const args of weekArgs) ok(core.callText('generateWeek', args), 'generateWeek');
});
const summary = time(() => ok(core.callText('loadSummary', summaryArgs), 'loadSummary'));
console.log(`BM_SeasonWeeks ${season.toFixed(3)}`);
console.log(`BM_YearLoadSummary ${summary.toFixed(3)}`);
