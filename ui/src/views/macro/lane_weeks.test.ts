import { renderHook } from '@testing-library/react';
import { describe, expect, it } from 'vitest';
import type { Block, Plan } from '../../bridge';
import { ok } from '../../bridge';
import type { Lane, LaneWeek, MacroCalls } from '../../shell/macro_calls';
import { useLaneWeeks, type SeasonWindow } from './season_data';

// Mondays from 2027-01-04, one a week.
const monday = (i: number) => new Date(Date.UTC(2027, 0, 4 + 7 * i)).toISOString().slice(0, 10);
const WEEKS = 20;
const win: SeasonWindow = {
  from: monday(0),
  to: monday(WEEKS - 1),
  weeks: Array.from({ length: WEEKS }, (_, i) => monday(i)),
};

const block = (id: string, lane: Lane, start: number, weeks: number, startKm = 40): Block =>
  ({ id, lane, kind: 'base', name: id, startWeek: monday(start), weeks, startKm, peakKm: 60 }) as unknown as Block;
const planOf = (blocks: Block[], kmPerWeek = 0): Plan =>
  ({ blocks, races: [], goals: [], commute: { kmPerWeek, exceptions: {} } }) as unknown as Plan;
const index = (date: string) => win.weeks.indexOf(date);

// A stand-in core: each week of a lane is its block's start km plus the week of the
// block, the ride lane adds the commute. Counts what it is asked.
function fakeMacro() {
  const asked: string[] = [];
  const weeksOf = (plan: Plan, lane: Lane, from: number, to: number): LaneWeek[] =>
    win.weeks.slice(from, to + 1).map((weekStart, k) => {
      const i = from + k;
      const b = plan.blocks.find((x) => x.lane === lane && i >= index(x.startWeek) && i < index(x.startWeek) + x.weeks);
      const baselineKm = lane === 'ride' ? plan.commute.kmPerWeek : 0;
      const blockKm = b ? b.startKm + (i - index(b.startWeek)) : 0;
      return {
        weekStart,
        lane,
        km: blockKm + baselineKm,
        blockKm,
        baselineKm,
        blockId: b?.id ?? null,
        kind: b?.kind ?? null,
        weekIndex: b ? i - index(b.startWeek) : null,
        overridden: false,
      };
    });
  const macro = {
    laneWeeks(plan: Plan, lane: Lane, from: string, to: string) {
      asked.push(`${lane} ${from}..${to}`);
      return ok(weeksOf(plan, lane, index(from), index(to)));
    },
  } as unknown as MacroCalls;
  const whole = (plan: Plan, lane: Lane) => weeksOf(plan, lane, 0, WEEKS - 1);
  return { macro, asked, whole };
}

const run = block('a', 'run', 2, 4);
const other = block('b', 'run', 10, 3, 50);
const ride = block('r', 'ride', 4, 6, 80);
const stored = planOf([run, other, ride], 30);
const moved = (b: Block, weeks: number) => ({ ...b, startWeek: monday(index(b.startWeek) + weeks) });
// The stored plan after a change, in new objects as a reload brings them.
const restored = (blocks: Block[]) => planOf(JSON.parse(JSON.stringify(blocks)) as Block[], 30);

function setUp() {
  const core = fakeMacro();
  const hook = renderHook(
    ({ plan, preview }: { plan: Plan; preview: Block | null }) => useLaneWeeks(core.macro, plan, preview, win),
    { initialProps: { plan: stored, preview: null as Block | null } },
  );
  return { ...core, hook };
}

describe('the lanes drawn for a plan and a previewed block', () => {
  it('shows a previewed move, and its save asks the core for nothing and keeps the weeks drawn', () => {
    const { hook, asked, whole } = setUp();
    hook.rerender({ plan: stored, preview: moved(run, 1) });
    const previewed = hook.result.current.run;
    expect(previewed).toEqual(whole(planOf([moved(run, 1), other, ride], 30), 'run'));
    const before = asked.length;
    hook.rerender({ plan: restored([moved(run, 1), other, ride]), preview: null });
    expect(asked.length).toBe(before);
    expect(hook.result.current.run).toBe(previewed);
  });

  it.each([
    ['a save that differs from the preview', moved(run, 1), [moved(run, 2), other, ride]],
    ['a preview dropped, then another block changed', moved(run, 1), [run, moved(other, -2), ride]],
    ['a ride preview, then a run block moved', moved(ride, 3), [moved(run, 1), other, ride]],
    ['a preview, then the commute changed', moved(ride, 1), [run, other, moved(ride, 1)], 45],
    ['a preview, then its block deleted', moved(run, 1), [other, ride]],
  ] as [string, Block, Block[], number?][])('derives the stored lanes right after %s', (_name, preview, after, km = 30) => {
    const { hook, whole } = setUp();
    hook.rerender({ plan: stored, preview });
    const next = planOf(JSON.parse(JSON.stringify(after)) as Block[], km);
    hook.rerender({ plan: next, preview: null });
    expect(hook.result.current.run).toEqual(whole(next, 'run'));
    expect(hook.result.current.ride).toEqual(whole(next, 'ride'));
  });
});
