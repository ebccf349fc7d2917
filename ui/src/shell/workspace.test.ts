import { describe, expect, it } from 'vitest';
import { ok, type HealthDay, type PlanChange } from '../bridge';
import { activityRow, block, emptyPlan, fakeCore } from '../testing/fake_bridge';
import { createWorkspace, type LoadInput } from './workspace';

const day = (date: string, restingHr?: number): HealthDay => ({ date, restingHr });

function input(settings: Record<string, string>, healthDays: HealthDay[]): LoadInput {
  return {
    today: '2026-11-04',
    settings,
    plan: emptyPlan(),
    weekEdits: [],
    fitnessTests: [],
    ignoredFindings: [],
    activities: [activityRow('strava:1', '2026-11-01T07:00:00')],
    healthDays,
  };
}

describe('effort filling over the stateless functions', () => {
  it.each([
    ['the middle resting value above 25', { hr_max: '185' }, [day('a', 50), day('b', 20), day('c', 55), day('d', 48)], 185, 50],
    ['the upper middle of an even count', {}, [day('a', 52), day('b', 48)], 190, 52],
    ['60 without health days', { hr_max: '' }, [], 190, 60],
    ['60 when no value is plausible', { hr_max: 'fast' }, [day('a', 20), day('b')], 190, 60],
  ])('uses %s', (_name, settings, health, maxHr, restingHr) => {
    const { core, asked } = fakeCore();
    expect(createWorkspace(core).load(input(settings, health)).ok).toBe(true);
    const call = asked.find(([fn]) => fn === 'fillHeartRateEffort');
    expect(call?.[1]).toMatchObject({ maxHr, restingHr });
  });
});

describe("over the core's workspace", () => {
  it('is chosen when the core has one, and sends only what changed', () => {
    const held = { plan: { ...emptyPlan(), blocks: [block('b1', 'Base')] }, weekEdits: {}, fitnessTests: [] };
    const undo = { text: 'Undo (1)', tooltip: 'Undo: add “Base” (Ctrl+Z)', enabled: true };
    const command = { command: 'upsert_block', args: { block: block('b1', 'Base') }, failure: 'Could not save “Base”' };
    const { core, asked } = fakeCore({
      coreFunctions: () => ok(['formatDate', 'workspaceLoad']),
      workspaceLoad: () => ok({ revision: 1 }),
      workspaceData: () =>
        ok({ revision: 1, today: '2026-11-04', settings: {}, ...held, ignoredFindings: [] }),
      workspaceActivities: () => ok({ revision: 1, activities: [] }),
      workspaceUndoButton: () => ok({ text: 'Undo', tooltip: 'Nothing to undo', enabled: false }),
      workspaceChange: () => ok({ revision: 2, recorded: true, commands: [command], undo }),
      workspaceUndo: () => ok({ revision: 3, change: null, commands: [], undo }),
    });
    const workspace = createWorkspace(core);

    const loaded = workspace.load(input({}, []));
    expect(loaded).toEqual(
      ok({ plan: held.plan, weekEdits: {}, tests: [], activities: [], activitySpan: null, undo: expect.anything() }),
    );
    const change: PlanChange = { kind: 'block', before: null, after: block('b1', 'Base') };
    expect(workspace.change(change)).toEqual(
      ok({ recorded: true, data: { plan: held.plan, weekEdits: {}, tests: [] }, commands: [command], undo }),
    );
    expect(asked.find(([fn]) => fn === 'workspaceChange')?.[1]).toEqual({ change });
    expect(workspace.undo()).toMatchObject(ok({ recorded: false, commands: [] }));
    expect(asked.map(([fn]) => fn)).not.toContain('recordChange');
  });
});
