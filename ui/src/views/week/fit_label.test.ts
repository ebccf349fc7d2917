import { describe, expect, it } from 'vitest';
import { fitLabel } from './fit_label';

describe('fitLabel', () => {
  it.each([
    ['Autumn base', 100, 'Autumn base'],
    // 11 characters need 68.2 px.
    ['Autumn base', 68.2, 'Autumn base'],
    ['Marathon build (spring)', 100, 'Marathon build'],
    // Without the parentheses still too long: cut, "…" counted in the width.
    ['Marathon build (spring)', 50, 'Maratho…'],
    ['Aerobic volume', 31, 'Aero…'],
    // Room for 3 characters and the "…".
    ['Aerobic volume', 24.8, 'Aer…'],
    ['Aerobic volume', 24, ''],
    ['Taper', 0, ''],
  ])('%j in %d px reads %j', (name, width, want) => {
    expect(fitLabel(name, width)).toBe(want);
  });
});
