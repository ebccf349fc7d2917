// The season timeline's layout rules: the window, the week width, the rows, the
// scales, what a block of a given width shows, race labels and the date axis. Pure
// functions of what the core answered and the measured width, so they can be
// checked on their own.

export const LABEL_COLUMN = 84;
export const MIN_WIDTH = 280;
export const UNMEASURED_WIDTH = 1200;
export const BAR_MAX = 22;
export const MAX_BLOCK_WEEKS = 104;
export const ZOOMS = [1, 3, 5] as const;
export type Zoom = (typeof ZOOMS)[number];

// Weeks shown before this week's Monday, and after the zoom's years.
export const WEEKS_BEFORE = 13;
const WEEKS_AFTER = 6;

export function windowWeeks(zoom: Zoom): number {
  return zoom * 52 + WEEKS_BEFORE + WEEKS_AFTER;
}

export function timelineWidth(measured: number | null): number {
  return measured === null ? UNMEASURED_WIDTH : Math.max(MIN_WIDTH, measured);
}

export function weekWidth(width: number, weeks: number): number {
  return Math.max(2, (width - LABEL_COLUMN) / weeks);
}

// Rows from the top: their label and height; lanes hold blocks, actual rows bars.
export const ROWS = [
  { id: 'axis', label: '', height: 34 },
  { id: 'races', label: 'Races', height: 40 },
  { id: 'run', label: 'Running', height: 68 },
  { id: 'runActual', label: 'Actual', height: 26 },
  { id: 'ride', label: 'Cycling', height: 68 },
  { id: 'rideActual', label: 'Actual', height: 26 },
] as const;
export type RowId = (typeof ROWS)[number]['id'];

export function rowTop(id: RowId): number {
  let top = 0;
  for (const row of ROWS) {
    if (row.id === id) return top;
    top += row.height;
  }
  return top;
}

export function rowHeight(id: RowId): number {
  return ROWS.find((r) => r.id === id)!.height;
}

export const TIMELINE_HEIGHT = ROWS.reduce((sum, r) => sum + r.height, 0);

// The km a lane's bars are drawn against: the floor, or the largest planned or
// actual week in the window.
export function laneScale(floor: number, planned: number[], actual: number[]): number {
  return Math.max(floor, ...planned, ...actual);
}
export const RUN_SCALE_FLOOR = 60;
export const RIDE_SCALE_FLOOR = 150;

export function barHeight(km: number, scale: number): number {
  return Math.max(1, (km / scale) * BAR_MAX);
}

const DISTANCE_PREFIX = /^(5K|10K|Half marathon|Half|Marathon) · (.+)$/;

// "Marathon · Base" reads "Base"; "Half · Half-specific" reads "Specific".
export function shortName(name: string): string {
  const match = DISTANCE_PREFIX.exec(name);
  if (!match) return name;
  const rest = match[2];
  return rest.toLowerCase().endsWith('-specific') ? 'Specific' : rest;
}

export function abbreviation(short: string): string {
  const run = /[\p{L}\p{N}]+/u.exec(short);
  return run ? [...run[0]].slice(0, 3).join('') : '';
}

export function kmRange(startKm: number, peakKm: number): string {
  return startKm === peakKm ? `${startKm}` : `${startKm}→${peakKm}`;
}

export interface BlockLabel {
  text: string | null;
  km: string | null;
}

// What a block as wide as `width` pixels shows.
export function blockLabel(name: string, width: number, startKm: number, peakKm: number): BlockLabel {
  const short = shortName(name);
  if (width < 18) return { text: null, km: null };
  if (width <= 44) return { text: abbreviation(short), km: null };
  return { text: short, km: width > 90 ? `${kmRange(startKm, peakKm)} km` : null };
}

export function blockWidth(weeks: number, ww: number): number {
  return weeks * ww - 2;
}

export const HANDLE_MIN_WIDTH = 16;
export const WEEK_BARS_MIN_WIDTH = 4;
export const RACE_LABEL_MIN_WEEK = 6;

export function raceLabel(name: string, tentative: boolean): string {
  const shortened = name
    .replace(' Marathon', '')
    .replaceAll(' Challenge', '')
    .replaceAll('Liège–Bastogne–Liège', 'LBL');
  return tentative ? `${shortened} (TBC)` : shortened;
}

export function raceMarkerSize(priority: string): number {
  return priority === 'C' ? 11 : 15;
}

// Whole days since 1970-01-01 of an ISO date: positions only, never a shown number.
export function dayNumber(date: string): number {
  return Date.UTC(Number(date.slice(0, 4)), Number(date.slice(5, 7)) - 1, Number(date.slice(8, 10))) / 86_400_000;
}

export function weeksFrom(from: string, date: string): number {
  return (dayNumber(date) - dayNumber(from)) / 7;
}

export const MONTHS = ['Jan', 'Feb', 'Mar', 'Apr', 'May', 'Jun', 'Jul', 'Aug', 'Sep', 'Oct', 'Nov', 'Dec'];
export const LABEL_ROOM = 34;

export interface AxisTick {
  x: number;
}
export interface AxisLabel {
  x: number;
  text: string;
}

// One tick per month start within `weeks` weeks from `from` (a Monday), and the labels
// that have room: the year at January and at the first week; month names when a week
// is at least 7 px wide (3 px for January, April, July and October), not beside a
// year under 7 px; each label at least 34 px after the one before.
export function dateAxis(from: string, weeks: number, ww: number): { ticks: AxisTick[]; labels: AxisLabel[] } {
  const first = dayNumber(from);
  const last = first + weeks * 7;
  const xOf = (day: number) => ((day - first) / 7) * ww;
  const ticks: AxisTick[] = [];
  const labels: AxisLabel[] = [{ x: 0, text: from.slice(0, 4) }];
  let lastLabel = 0;
  let year = Number(from.slice(0, 4));
  let month = Number(from.slice(5, 7)); // the next month, 0-based
  if (month === 12) {
    month = 0;
    year += 1;
  }
  for (;;) {
    const day = Date.UTC(year, month, 1) / 86_400_000;
    if (day >= last) break;
    const x = xOf(day);
    ticks.push({ x });
    if (x - lastLabel >= LABEL_ROOM) {
      const isJanuary = month === 0;
      const quarter = month % 3 === 0;
      const monthShown = (ww >= 7 || (ww >= 3 && quarter)) && !(isJanuary && ww < 7);
      const text = [monthShown ? MONTHS[month] : null, isJanuary ? String(year) : null].filter(Boolean).join(' ');
      if (text) {
        labels.push({ x, text });
        lastLabel = x;
      }
    }
    month += 1;
    if (month === 12) {
      month = 0;
      year += 1;
    }
  }
  return { ticks, labels };
}
