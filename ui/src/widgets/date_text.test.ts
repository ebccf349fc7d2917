import { describe, expect, it } from 'vitest';
import { displayDate, monthGrid, parseDateText } from './date_text';

describe('parseDateText', () => {
  it.each([
    ['2026-12-07', '2026-12-07'],
    ['2026-1-5', '2026-01-05'],
    ['  7/12/2026 ', '2026-12-07'],
    ['7.12.26', '2026-12-07'],
    ['07-12-2026', '2026-12-07'],
    ['29/02/2028', '2028-02-29'],
    ['31/12/99', '2099-12-31'],
  ])('reads %j as %s', (typed, iso) => {
    expect(parseDateText(typed)).toBe(iso);
  });

  it.each([
    ['31/02/2026', 'a day the month does not have'],
    ['29/02/2026', 'no leap day in a common year'],
    ['2026-13-01', 'month 13'],
    ['0/1/2026', 'day 0'],
    ['7/12/2026x', 'trailing text'],
    ['7/12-2026', 'mixed separators'],
    ['7/12/026', 'a three-digit year'],
    ['2026/12/07', 'year first with slashes'],
    ['', 'blank'],
    ['12/2026', 'no day'],
  ])('refuses %j (%s)', (typed) => {
    expect(parseDateText(typed)).toBeNull();
  });
});

describe('displayDate and monthGrid', () => {
  it('writes day/month/year with two, two and four digits', () => {
    expect(displayDate('2026-03-04')).toBe('04/03/2026');
  });

  it('lays out six weeks from the Monday on or before the 1st', () => {
    // 1 December 2026 is a Tuesday.
    const grid = monthGrid(2026, 12);
    expect(grid).toHaveLength(42);
    expect(grid[0]).toEqual({ iso: '2026-11-30', day: 30, inMonth: false });
    expect(grid[1]).toEqual({ iso: '2026-12-01', day: 1, inMonth: true });
    expect(grid[41]).toEqual({ iso: '2027-01-10', day: 10, inMonth: false });
    // A month starting on a Monday starts the grid on its 1st.
    expect(monthGrid(2026, 6)[0].iso).toBe('2026-06-01');
  });
});
