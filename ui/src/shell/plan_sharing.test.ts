import { describe, expect, it } from 'vitest';
import type { Plan, Race } from '../bridge';
import { block, emptyPlan } from '../testing/fake_bridge';
import { keepUnchanged } from './plan_sharing';

const race = (id: string, date: string): Race => ({ id, name: id, date, lane: 'run', distanceM: 42195, priority: 'A' });

// A plan as the core sends it after a change: every object new, equal content where
// nothing changed.
const fresh = (plan: Plan): Plan => JSON.parse(JSON.stringify(plan)) as Plan;

const stored: Plan = {
  ...emptyPlan(),
  blocks: [block('b1', 'Base'), block('b2', 'Build', '2026-11-30')],
  races: [race('r1', '2027-04-25')],
};

describe('keeping the unchanged parts of a plan from the core', () => {
  it('shares every part when nothing changed, in a new plan object', () => {
    // A new object: checks derived from the plan with the activities and tests are
    // worked out again after every load and change.
    const next = keepUnchanged(stored, fresh(stored));
    expect(next).not.toBe(stored);
    expect(next.blocks).toBe(stored.blocks);
    expect(next.races).toBe(stored.races);
    expect(next.goals).toBe(stored.goals);
    expect(next.commute).toBe(stored.commute);
  });

  it('keeps the unchanged records and lists and takes the changed ones', () => {
    const moved = fresh(stored);
    moved.blocks[1].startWeek = '2026-12-07';
    const next = keepUnchanged(stored, moved);
    expect(next).not.toBe(stored);
    expect(next.blocks[0]).toBe(stored.blocks[0]);
    expect(next.blocks[1]).toBe(moved.blocks[1]);
    expect(next.blocks[1].startWeek).toBe('2026-12-07');
    expect(next.races).toBe(stored.races);
    expect(next.goals).toBe(stored.goals);
    expect(next.commute).toBe(stored.commute);
  });

  it.each([
    ['a record removed', (p: Plan) => ({ ...p, blocks: [p.blocks[1]] }), ['b2']],
    ['a record added', (p: Plan) => ({ ...p, blocks: [...p.blocks, block('b3', 'Taper', '2027-04-05')] }), ['b1', 'b2', 'b3']],
    ['the same records in another order', (p: Plan) => ({ ...p, blocks: [p.blocks[1], p.blocks[0]] }), ['b2', 'b1']],
  ])('gives a new list for %s, in the new order, reusing the kept records', (_name, change, ids) => {
    const next = keepUnchanged(stored, change(fresh(stored)));
    expect(next.blocks).not.toBe(stored.blocks);
    expect(next.blocks.map((b) => b.id)).toEqual(ids);
    for (const b of next.blocks) {
      const old = stored.blocks.find((s) => s.id === b.id);
      if (old) expect(b).toBe(old);
    }
  });

  it('takes a record whose id stayed but whose content changed, and a changed commute', () => {
    const changed = fresh(stored);
    changed.races[0].priority = 'B';
    changed.commute = { ...changed.commute, kmPerWeek: 40 };
    const next = keepUnchanged(stored, changed);
    expect(next.races[0].priority).toBe('B');
    expect(next.commute.kmPerWeek).toBe(40);
    expect(next.blocks).toBe(stored.blocks);
  });

  it('takes the new plan when there was none', () => {
    const next = fresh(stored);
    expect(keepUnchanged(null, next)).toBe(next);
  });
});
