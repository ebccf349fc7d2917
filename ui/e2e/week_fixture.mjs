// The plan the week view's browser tests, screenshots and benchmark show: a base
// block around this week before a 10K five weeks on, a commute, and runs of the
// last weeks (with Garmin zone times, so the strip's done weeks have a mix).
import { activityRow } from './harness.mjs';
import { block, daysAfter, mondayOf } from './macro_fixture.mjs';

export function weekSeason() {
  return {
    blocks: [
      block('w-base', -4, 8, { name: 'Autumn base (road)', cutbackEvery: 4, startKm: 40, peakKm: 56 }),
      block('w-build', 4, 6, { kind: 'build', name: 'Marathon build', startKm: 56, peakKm: 70 }),
    ],
    races: [
      { id: 'r-10k', name: 'City 10K', date: daysAfter(mondayOf(), 5 * 7 + 6), lane: 'run', distanceM: 10000, priority: 'A' },
    ],
    commuteKm: 30,
  };
}

// Runs every other day of the last five weeks, up to yesterday.
export function recentRuns() {
  const rows = [];
  for (let d = -35; d < 0; d += 2) {
    rows.push(
      activityRow(`strava:${d}`, `${daysAfter(mondayOf(), d)}T07:00:00`, {
        distance_m: 8000 + ((d + 35) % 3) * 2000,
        moving_time_s: 2700 + ((d + 35) % 3) * 600,
        hr_zones_s: [600, 1200, 500, 300, 100],
      }),
    );
  }
  return rows;
}
