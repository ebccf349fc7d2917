// What every wasm benchmark script shares: reading the inputs the native
// benchmark dumped, loading core.wasm, checking replies and timing a call.
//   usage of a script: node <name>_bench_wasm.mjs INPUT_JSON [core.wasm]
import { readFile } from 'node:fs/promises';
import { loadCore, coreWasmPath } from '../../tests/wasm/core_loader.mjs';

export async function benchSetup(scriptName) {
  const [inputFile, wasmFile] = process.argv.slice(2);
  if (!inputFile) {
    console.error(`usage: node ${scriptName} INPUT_JSON [core.wasm]`);
    process.exit(2);
  }
  const inputs = JSON.parse(await readFile(inputFile, 'utf8'));
  const core = await loadCore(wasmFile ?? coreWasmPath());
  return { inputs, core };
}

// The reply text when it is a success; throws with the start of the error otherwise.
export function ok(reply, what) {
  if (!reply.startsWith('{"ok":')) throw new Error(`${what}: ${reply.slice(0, 300)}`);
  return reply;
}

// Runs `once` until at least `minMs` have passed (after one warm-up) and gives ms per run.
export function time(once, minMs = 1000) {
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

// The median time of one run over at least `minRuns` runs and `minMs`
// milliseconds (after one warm-up), in ms.
export function timeMedian(once, minMs = 1000, minRuns = 30) {
  once();
  const times = [];
  const start = performance.now();
  while (times.length < minRuns || performance.now() - start < minMs) {
    const t0 = performance.now();
    once();
    times.push(performance.now() - t0);
  }
  times.sort((a, b) => a - b);
  return times[Math.floor(times.length / 2)];
}
