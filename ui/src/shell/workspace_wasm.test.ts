// @vitest-environment node
//
// The shell's workspace against the built core.wasm: a load, a change, its undo and
// a change that changes nothing give the same results whether the core offers its
// workspace or only the stateless functions. Skipped without a built core (see
// core_functions.test.ts for where it is looked for).
import { existsSync, readFileSync } from 'node:fs';
import { join, resolve } from 'node:path';
import { describe, expect, it } from 'vitest';
import type { Block, Core } from '../bridge';
import { coreFromModule } from '../bridge/core';
import { activityRow, block, emptyPlan } from '../testing/fake_bridge';
import { createStatelessWorkspace } from './stateless_workspace';
import { createWorkspace, type LoadInput, type Workspace } from './workspace';

const repoRoot = resolve(__dirname, '..', '..', '..');
const wasmPath = process.env.TARVOLEN_CORE_WASM
  ? resolve(repoRoot, process.env.TARVOLEN_CORE_WASM)
  : join(repoRoot, 'build', 'wasm', 'bin', 'core.wasm');
const built = existsSync(wasmPath);

const base: Block = { ...block('b1', 'Base'), startWeek: '2026-11-02' };

const input: LoadInput = {
  today: '2026-11-04',
  settings: { hr_max: '185' },
  plan: { ...emptyPlan(), blocks: [base] },
  weekEdits: [],
  fitnessTests: [],
  ignoredFindings: [],
  activities: [
    activityRow('strava:1', '2026-10-30T07:00:00'),
    { ...activityRow('garmin:2', '2026-11-03T18:00:00'), relative_effort: null, avg_hr: 150 },
  ],
  healthDays: [{ date: '2026-11-01', restingHr: 48 }],
};

function exercise(workspace: Workspace) {
  const loaded = workspace.load(input);
  if (!loaded.ok) throw new Error(loaded.error);
  const renamed = { ...base, name: 'Base 2' };
  const changed = workspace.change({ kind: 'block', before: base, after: renamed });
  const undone = workspace.undo();
  const same = workspace.change({ kind: 'block', before: base, after: base });
  return { loaded: loaded.value, changed, undone, same };
}

describe.skipIf(!built)("the shell's workspace over core.wasm", () => {
  const core: Core = built ? coreFromModule(new WebAssembly.Module(readFileSync(wasmPath))) : (null as never);

  it('loads, changes and undoes as the shell expects', () => {
    const { loaded, changed, undone, same } = exercise(createWorkspace(core));
    expect(loaded.activitySpan).toEqual({
      count: 2,
      firstDate: '30 Oct 2026',
      lastDate: '3 Nov 2026',
      fromGarmin: true,
    });
    expect(loaded.undo).toEqual({ text: 'Undo', tooltip: 'Nothing to undo', enabled: false });
    // The activity without an effort has one from its heart rate now.
    expect(loaded.activities[1]).toMatchObject({ id: 'garmin:2', effortSource: 'hr' });

    expect(changed.ok && changed.value.recorded).toBe(true);
    if (!changed.ok) return;
    expect(changed.value.data.plan.blocks.map((b) => b.name)).toEqual(['Base 2']);
    expect(changed.value.commands).toEqual([
      { command: 'upsert_block', args: { block: { ...base, name: 'Base 2' } }, failure: 'Could not save “Base 2”' },
    ]);
    expect(changed.value.undo).toEqual({ text: 'Undo (1)', tooltip: 'Undo: change “Base 2” (Ctrl+Z)', enabled: true });

    expect(undone.ok && undone.value.data.plan.blocks.map((b) => b.name)).toEqual(['Base']);
    expect(undone.ok && undone.value.commands.map((c) => c.command)).toEqual(['upsert_block']);
    expect(undone.ok && undone.value.undo.enabled).toBe(false);
    expect(same.ok && same.value.recorded).toBe(false);
  });

  it('gives the same results over the stateless functions', () => {
    const chosen = exercise(createWorkspace(core));
    const stateless = exercise(createStatelessWorkspace(core));
    expect(stateless).toEqual(chosen);
  });
});
