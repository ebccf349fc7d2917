// The checks benchmark through core.wasm under node: the same inputs as the
// native checks_bench (written by `checks_bench --dump-checks FILE`), the same
// calls through the one JSON entry point. Prints one line per benchmark:
//   <name> <milliseconds per run>
// usage: node checks_bench_wasm.mjs CHECKS_JSON [core.wasm]
import { readFile } from 'node:fs/promises';
import { loadCore, coreWasmPath } from '../../tests/wasm/core_loader.mjs';

const [inputFile, wasmFile] = process.argv.slice(2);
if (!inputFile) {
  console.error('usage: node checks_bench_wasm.mjs CHECKS_JSON [core.wasm]');
  process.exit(2);
}
const inputs = JSON.parse(await readFile(inputFile, 'utf8'));
const core = await loadCore(wasmFile ?? coreWasmPath());

function ok(reply, what) {
  if (!reply.startsWith('{"ok":[')) throw new Error(`${what}: ${reply.slice(0, 300)}`);
  return reply;
}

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
