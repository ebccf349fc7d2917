import { describe, expect, it } from 'vitest';
import { mergedSpans } from './season_data';

describe('the spans of a lane asked of the core again', () => {
  it.each([
    ['a block moved one week: old and new weeks overlap', [[10, 20], [11, 21]], [[10, 21]]],
    ['spans that touch', [[3, 5], [5, 8]], [[3, 8]]],
    ['spans apart stay apart, in window order', [[30, 34], [2, 6]], [[2, 6], [30, 34]]],
    ['a span inside another', [[4, 12], [6, 8]], [[4, 12]]],
    ['empty spans (a block outside the window) are left out', [[7, 7], [9, 3], [1, 2]], [[1, 2]]],
    ['nothing', [], []],
  ] as [string, [number, number][], [number, number][]][])('%s', (_name, spans, merged) => {
    expect(mergedSpans(spans)).toEqual(merged);
  });
});
