import type { Block } from '../../bridge';
import { MAX_BLOCK_WEEKS, weeksFrom } from './geometry';

export type DragMode = 'move' | 'left' | 'right';

// How far a block may go, in weeks relative to its start: the latest end of the
// lane's blocks that end at or before it, the earliest start of those that start at
// or after its end. Blocks already overlapping it do not stop it.
export interface Bounds {
  lower: number;
  upper: number;
}

export function dragBounds(block: Block, lane: Block[]): Bounds {
  let lower = -Infinity;
  let upper = Infinity;
  for (const other of lane) {
    if (other.id === block.id || other.lane !== block.lane) continue;
    const start = weeksFrom(block.startWeek, other.startWeek);
    const end = start + other.weeks;
    if (end <= 0) lower = Math.max(lower, end);
    else if (start >= block.weeks) upper = Math.min(upper, start);
  }
  return { lower, upper };
}

export interface Moved {
  // Whole weeks the start moves by, and the new length.
  startShift: number;
  weeks: number;
}

// Where a drag of `shift` weeks in `mode` takes the block, within its bounds and
// 1–104 weeks.
export function dragOutcome(mode: DragMode, shift: number, weeks: number, bounds: Bounds): Moved {
  const clamp = (v: number, lo: number, hi: number) => Math.min(hi, Math.max(lo, v));
  switch (mode) {
    case 'move':
      return { startShift: clamp(shift, bounds.lower, bounds.upper - weeks), weeks };
    case 'left': {
      const s = clamp(shift, Math.max(bounds.lower, weeks - MAX_BLOCK_WEEKS), weeks - 1);
      return { startShift: s, weeks: weeks - s };
    }
    case 'right':
      return { startShift: 0, weeks: clamp(weeks + shift, 1, Math.min(MAX_BLOCK_WEEKS, bounds.upper)) };
  }
}

// Week-indexed fields re-indexed for a start moved by `startShift` weeks with the
// block's end kept: overrides and listed cut-back weeks stay on their calendar
// weeks, those before the new start are dropped. (Those past the end are dropped
// by the core's trim.)
export function reindexFromStart(block: Block, startShift: number): Pick<Block, 'overrides' | 'cutbackWeeks'> {
  const overrides: Record<string, number> = {};
  for (const [index, km] of Object.entries(block.overrides)) {
    const moved = Number(index) - startShift;
    if (moved >= 0) overrides[String(moved)] = km;
  }
  const fields: Pick<Block, 'overrides' | 'cutbackWeeks'> = { overrides };
  if (block.cutbackWeeks) {
    fields.cutbackWeeks = block.cutbackWeeks.map((i) => i - startShift).filter((i) => i >= 0);
  }
  return fields;
}
