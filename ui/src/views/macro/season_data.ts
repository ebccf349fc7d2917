import { useMemo } from 'react';
import type { Activity, Block, Finding, Plan } from '../../bridge';
import type { LaneWeek, MacroCalls, WeekActual } from '../../shell/macro_calls';
import type { Workspace } from '../../shell/workspace';
import { WEEKS_BEFORE, windowWeeks, type Zoom } from './geometry';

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

// Each lane's weeks for the plan shown. While a block is previewed only its lane is
// derived again; the other lane keeps the stored plan's weeks.
export function useLaneWeeks(
  macro: MacroCalls,
  plan: Plan,
  preview: Block | null,
  win: SeasonWindow,
): { run: LaneWeek[]; ride: LaneWeek[] } {
  const storedRun = useMemo(() => unwrap(macro.laneWeeks(plan, 'run', win.from, win.to)), [macro, plan, win]);
  const storedRide = useMemo(() => unwrap(macro.laneWeeks(plan, 'ride', win.from, win.to)), [macro, plan, win]);
  const previewed = useMemo(() => {
    if (!preview) return null;
    return unwrap(macro.laneWeeks(withBlock(plan, preview), preview.lane as 'run' | 'ride', win.from, win.to));
  }, [macro, plan, preview, win]);
  return {
    run: previewed && preview?.lane === 'run' ? previewed : storedRun,
    ride: previewed && preview?.lane === 'ride' ? previewed : storedRide,
  };
}

export function useActuals(macro: MacroCalls, activities: Activity[] | null): Map<string, WeekActual> {
  return useMemo(() => {
    const weeks = activities ? macro.weeklyActuals(activities) : null;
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
