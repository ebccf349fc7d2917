import { describe, expect, it } from 'vitest';
import type { Block } from '../../bridge';
import { dragBounds, dragOutcome, reindexFromStart } from './drag';
import { abbreviation, blockLabel, dateAxis, raceLabel, shortName, weekWidth } from './geometry';

describe('what a block shows at its width', () => {
  it.each([
    // name, width px, expected text and km line
    ['Marathon · Base', 17.9, null, null],
    ['Marathon · Base', 18, 'Bas', null],
    ['Marathon · Base', 44, 'Bas', null],
    ['Marathon · Base', 44.5, 'Base', null],
    ['Marathon · Base', 90, 'Base', null],
    ['Marathon · Base', 90.5, 'Base', '40→60 km'],
    ['Half · Half-specific', 30, 'Spe', null],
    ['Half marathon · Threshold & endurance', 120, 'Threshold & endurance', '40→60 km'],
    ['10K · 10K-SPECIFIC', 60, 'Specific', null],
    ['Trail · Base', 60, 'Trail · Base', null],
    ['5K-specific', 60, '5K-specific', null],
    ['  · x', 30, 'x', null],
  ])('%s at %d px', (name, width, text, km) => {
    expect(blockLabel(name, width, 40, 60)).toEqual({ text, km });
  });

  it('writes one number when start and peak are equal', () => {
    expect(blockLabel('Recovery', 100, 30, 30).km).toBe('30 km');
  });

  it.each([
    ['Base', 'Bas'],
    ['10K-specific', '10K'],
    ['Ö-Lauf', 'Ö'],
    ['– easy', 'eas'],
    ['', ''],
  ])('abbreviates %s as %s', (short, abbr) => {
    expect(abbreviation(short)).toBe(abbr);
  });

  it('keeps names without a distance prefix whole', () => {
    expect(shortName('Marathon build')).toBe('Marathon build');
    expect(shortName('Marathon · Race-specific block')).toBe('Race-specific block');
  });
});

describe('race labels', () => {
  it.each([
    ['Berlin Marathon', false, 'Berlin'],
    ['Berlin Marathon Marathon', false, 'Berlin Marathon'],
    ['Rotterdam Marathon', true, 'Rotterdam (TBC)'],
    ['Ötztaler Challenge Challenge', false, 'Ötztaler'],
    ['Liège–Bastogne–Liège Challenge', false, 'LBL'],
    ['Marathon', false, 'Marathon'],
  ])('%s (tentative %s) reads %s', (name, tentative, label) => {
    expect(raceLabel(name, tentative)).toBe(label);
  });
});

describe('the week width', () => {
  it('shares the width beyond the label column, never under 2 px', () => {
    expect(weekWidth(84 + 71 * 10, 71)).toBe(10);
    expect(weekWidth(280, 279)).toBe(2);
  });
});

describe('the date axis', () => {
  it('at 3 px per week names the quarters and writes years alone', () => {
    const { ticks, labels } = dateAxis('2026-10-05', 60, 3);
    expect(ticks.length).toBe(13); // Nov 2026 … Nov 2027
    expect(labels.map((l) => l.text)).toEqual(['2026', '2027', 'Apr', 'Jul', 'Oct']);
  });

  it('at 7 px per week writes months beside the year, each with 34 px of room', () => {
    // Dec 1 is 29 px after the first week's year; Feb 31 px after January.
    const { labels } = dateAxis('2026-11-02', 20, 7);
    expect(labels).toEqual([
      { x: 0, text: '2026' },
      { x: 60, text: 'Jan 2027' },
      { x: 119, text: 'Mar' },
    ]);
    expect(dateAxis('2026-11-30', 20, 7).labels.map((l) => l.text)).toEqual(['2026', 'Feb', 'Apr']);
  });

  it('under 3 px per week writes only the years, and none too close to the first', () => {
    const { labels } = dateAxis('2026-12-28', 279, 2.5);
    expect(labels.map((l) => l.text)).toEqual(['2026', '2028', '2029', '2030', '2031', '2032']);
  });
});

const block = (id: string, startWeek: string, weeks: number, fields: Partial<Block> = {}): Block => ({
  id,
  lane: 'run',
  kind: 'base',
  name: id,
  startWeek,
  weeks,
  startKm: 40,
  peakKm: 50,
  cutbackEvery: null,
  cutbackFactor: 0.8,
  overrides: {},
  ...fields,
});

describe('dragging a block', () => {
  // b: 4 weeks from 2027-01-04; a ends the week before; c starts two weeks after b's end.
  const a = block('a', '2026-12-07', 4);
  const b = block('b', '2027-01-04', 4);
  const c = block('c', '2027-02-15', 3);
  const overlapping = block('o', '2027-01-11', 2);
  const bounds = dragBounds(b, [a, b, c, overlapping, block('r', '2027-01-04', 2, { lane: 'ride' })]);

  it('is bounded by the neighbours, not by a block it already overlaps', () => {
    expect(bounds).toEqual({ lower: 0, upper: 6 });
  });

  it.each([
    ['move', 5, 2, 4],
    ['move', -3, 0, 4],
    ['move', 1, 1, 4],
    ['left', 2, 2, 2],
    ['left', 9, 3, 1],
    ['left', -5, 0, 4],
    ['right', 1, 0, 5],
    ['right', 9, 0, 6],
    ['right', -9, 0, 1],
  ] as const)('%s by %d weeks moves the start %d weeks, length %d', (mode, shift, startShift, weeks) => {
    expect(dragOutcome(mode, shift, 4, bounds)).toEqual({ startShift, weeks });
  });

  it('keeps a block within 104 weeks when its left edge is pulled out', () => {
    const free = { lower: -Infinity, upper: Infinity };
    expect(dragOutcome('left', -200, 100, free)).toEqual({ startShift: -4, weeks: 104 });
    expect(dragOutcome('right', 200, 100, free)).toEqual({ startShift: 0, weeks: 104 });
  });

  it('keeps overrides and listed cut-back weeks on their calendar weeks', () => {
    const edited = block('e', '2027-01-04', 6, { overrides: { '0': 10, '2': 30, '5': 60 }, cutbackWeeks: [1, 3] });
    expect(reindexFromStart(edited, 2)).toEqual({ overrides: { '0': 30, '3': 60 }, cutbackWeeks: [1] });
    expect(reindexFromStart(edited, -1)).toEqual({ overrides: { '1': 10, '3': 30, '6': 60 }, cutbackWeeks: [2, 4] });
  });
});
