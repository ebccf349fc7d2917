import type { Plan } from '../bridge';

// The core answers every change with a fresh copy of the whole plan. Keeping the
// previous objects of records that did not change lets the views skip everything a
// change did not reach: a memoised block, race list or form sees the same object
// and does not draw again. The plan object itself is always the new one: what is
// derived from the whole plan with the other loaded data (the checks read the
// activities and fitness tests too) is still worked out again after every load
// and change.

// Two records read from the core are equal when their JSON is: the core writes
// every record's keys in one fixed order.
const sameRecord = (a: unknown, b: unknown) => a === b || JSON.stringify(a) === JSON.stringify(b);

// `next`, with each record that equals the previous record of its id replaced by
// that previous object; the previous list itself when nothing in it changed.
function keepRecords<T extends { id: string }>(prev: T[], next: T[]): T[] {
  const before = new Map(prev.map((r) => [r.id, r]));
  let unchanged = prev.length === next.length;
  const kept = next.map((record, i) => {
    const old = before.get(record.id);
    const shown = old !== undefined && sameRecord(old, record) ? old : record;
    if (shown !== prev[i]) unchanged = false;
    return shown;
  });
  return unchanged ? prev : kept;
}

// A new plan object holding `next`'s records, sharing every unchanged list, record
// and the commute with `prev`.
export function keepUnchanged(prev: Plan | null, next: Plan): Plan {
  if (prev === null || prev === next) return next;
  return {
    ...next,
    blocks: keepRecords(prev.blocks, next.blocks),
    races: keepRecords(prev.races, next.races),
    goals: keepRecords(prev.goals, next.goals),
    commute: sameRecord(prev.commute, next.commute) ? prev.commute : next.commute,
  };
}
