import { useMemo, useRef } from 'react';
import type { Activity, Block, Finding, Plan } from '../../bridge';
import type { Lane, LaneWeek, MacroCalls, WeekActual } from '../../shell/macro_calls';
import type { Workspace } from '../../shell/workspace';
import { weeksFrom, WEEKS_BEFORE, windowWeeks, type Zoom } from './geometry';

// The plan with `preview` in place of the block of the same id (or added).
export function withBlock(plan: Plan, preview: Block | null): Plan {
  if (!preview) return plan;
  const found = plan.blocks.some((b) => b.id === preview.id);
  const blocks = found ? plan.blocks.map((b) => (b.id === preview.id ? preview : b)) : [...plan.blocks, preview];
  return { ...plan, blocks };
}

export interface SeasonWindow {
  from: string;
  to: string;
  weeks: string[];
}

function unwrap<T>(result: { ok: true; value: T } | { ok: false; error: string }): T {
  if (!result.ok) throw new Error(result.error);
  return result.value;
}

// From 13 weeks before this week's Monday, for the zoom's years plus 19 weeks.
export function useSeasonWindow(workspace: Workspace, today: string, zoom: Zoom): SeasonWindow {
  return useMemo(() => {
    const macro = workspace.macro;
    const monday = unwrap(workspace.weekStartOf(today));
    const from = unwrap(macro.addWeeks(monday, -WEEKS_BEFORE));
    const to = unwrap(macro.addWeeks(from, windowWeeks(zoom) - 1));
    return { from, to, weeks: unwrap(macro.weekStarts(from, to)) };
  }, [workspace, today, zoom]);
}

// A lane's weeks for one plan, with what they were derived from.
export interface DerivedLane {
  plan: Plan;
  win: SeasonWindow;
  blocks: Map<string, string>;
  commute: string;
  weeks: LaneWeek[];
}

const MAX_CHANGED_BLOCKS = 3;

// The window indexes [first, end) a block covers, clipped to the window.
function spanOf(block: Block, win: SeasonWindow): [number, number] {
  const start = weeksFrom(win.from, block.startWeek);
  return [Math.max(0, start), Math.min(win.weeks.length, start + block.weeks)];
}

// The non-empty spans, those that overlap or touch joined into one: a block moved by a
// week asks the core once for its old and new weeks together.
export function mergedSpans(spans: [number, number][]): [number, number][] {
  const sorted = spans.filter(([first, end]) => first < end).sort((a, b) => a[0] - b[0]);
  const merged: [number, number][] = [];
  for (const [first, end] of sorted) {
    const last = merged[merged.length - 1];
    if (last && first <= last[1]) last[1] = Math.max(last[1], end);
    else merged.push([first, end]);
  }
  return merged;
}

// A lane's weeks for `plan`. From `prev` (the same window) only the weeks of the
// blocks that changed are asked of the core again, so moving one block re-derives
// its old and new weeks and nothing else. A changed commute or window, or many
// changed blocks, derive the whole lane.
export function deriveLane(
  macro: MacroCalls,
  prev: DerivedLane | null,
  plan: Plan,
  lane: Lane,
  win: SeasonWindow,
): DerivedLane {
  const blocks = new Map(plan.blocks.filter((b) => b.lane === lane).map((b) => [b.id, JSON.stringify(b)]));
  const commute = lane === 'ride' ? JSON.stringify(plan.commute) : '';
  const whole = (): DerivedLane => ({
    plan,
    win,
    blocks,
    commute,
    weeks: unwrap(macro.laneWeeks(plan, lane, win.from, win.to)),
  });
  if (!prev || prev.win !== win || prev.commute !== commute) return whole();
  if (prev.plan === plan) return prev;
  const changed: Block[] = [];
  for (const [id, text] of blocks) if (prev.blocks.get(id) !== text) changed.push(JSON.parse(text) as Block);
  for (const [id, text] of prev.blocks) if (!blocks.has(id)) changed.push(JSON.parse(text) as Block);
  if (changed.length === 0) return { ...prev, plan };
  if (changed.length > MAX_CHANGED_BLOCKS) return whole();
  const spans: [number, number][] = [];
  for (const block of changed) {
    const before = prev.blocks.get(block.id);
    spans.push(spanOf(block, win));
    if (before) spans.push(spanOf(JSON.parse(before) as Block, win));
  }
  const weeks = [...prev.weeks];
  for (const [first, end] of mergedSpans(spans)) {
    const part = unwrap(macro.laneWeeks(plan, lane, win.weeks[first], win.weeks[end - 1]));
    weeks.splice(first, part.length, ...part);
  }
  return { plan, win, blocks, commute, weeks };
}

interface KeptLanes {
  run: DerivedLane | null;
  ride: DerivedLane | null;
  // The last previewed lane, until the stored plan next changes.
  previewed: { lane: Lane; derived: DerivedLane } | null;
}

// Each lane's weeks for the plan shown: the stored plan's, kept from one change to
// the next, and while a block is previewed, its lane with that block's weeks
// derived again. A stored plan that follows a preview (the preview saved) starts
// from the previewed lane, so saving what is already drawn asks the core for nothing.
export function useLaneWeeks(
  macro: MacroCalls,
  plan: Plan,
  preview: Block | null,
  win: SeasonWindow,
): { run: LaneWeek[]; ride: LaneWeek[] } {
  const kept = useRef<KeptLanes>({ run: null, ride: null, previewed: null });
  const stored = useMemo(() => {
    const { previewed } = kept.current;
    const from = (lane: Lane) => (previewed?.lane === lane ? previewed.derived : kept.current[lane]);
    const run = deriveLane(macro, from('run'), plan, 'run', win);
    const ride = deriveLane(macro, from('ride'), plan, 'ride', win);
    kept.current = { run, ride, previewed: null };
    return { run, ride };
  }, [macro, plan, win]);
  const previewed = useMemo(() => {
    if (!preview) return null;
    const lane = preview.lane as Lane;
    const derived = deriveLane(macro, stored[lane], withBlock(plan, preview), lane, win);
    kept.current.previewed = { lane, derived };
    return derived.weeks;
  }, [macro, plan, preview, win, stored]);
  return {
    run: previewed && preview?.lane === 'run' ? previewed : stored.run.weeks,
    ride: previewed && preview?.lane === 'ride' ? previewed : stored.ride.weeks,
  };
}

export function useActuals(macro: MacroCalls, activities: Activity[] | null): Map<string, WeekActual> {
  return useMemo(() => {
    // The workspace holds the activities; the list's identity says when they changed.
    const weeks = activities ? macro.weeklyActuals() : null;
    return new Map((weeks?.ok ? weeks.value : []).map((w) => [w.weekStart, w]));
  }, [macro, activities]);
}

export function badgesOf(findings: Finding[]): Map<string, { count: number; worst: 'critical' | 'warning' }> {
  const badges = new Map<string, { count: number; worst: 'critical' | 'warning' }>();
  for (const f of findings) {
    if (!f.blockId || (f.severity !== 'critical' && f.severity !== 'warning')) continue;
    const badge = badges.get(f.blockId) ?? { count: 0, worst: 'warning' as const };
    badge.count += 1;
    if (f.severity === 'critical') badge.worst = 'critical';
    badges.set(f.blockId, badge);
  }
  return badges;
}
