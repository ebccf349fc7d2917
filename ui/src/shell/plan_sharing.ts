import type { Plan } from '../bridge';

// The core answers every change with a fresh copy of the whole plan. Keeping the
// previous objects of records that did not change lets the views skip everything a
// change did not reach: a memoised block, race list or form sees the same object
// and does not draw again.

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

// `next` sharing every unchanged part with `prev`; `prev` itself when they are equal.
export function keepUnchanged(prev: Plan | null, next: Plan): Plan {
  if (prev === null || prev === next) return next;
  const blocks = keepRecords(prev.blocks, next.blocks);
  const races = keepRecords(prev.races, next.races);
  const goals = keepRecords(prev.goals, next.goals);
  const commute = sameRecord(prev.commute, next.commute) ? prev.commute : next.commute;
  if (blocks === prev.blocks && races === prev.races && goals === prev.goals && commute === prev.commute) return prev;
  return { ...next, blocks, races, goals, commute };
}
