// A season laid out relative to this week, for the macro plan's browser tests and
// its benchmark: dates are computed from the day the test runs.
export function mondayOf(date = new Date()) {
  const d = new Date(Date.UTC(date.getFullYear(), date.getMonth(), date.getDate()));
  d.setUTCDate(d.getUTCDate() - ((d.getUTCDay() + 6) % 7));
  return d;
}

export const iso = (d) => d.toISOString().slice(0, 10);

export function daysAfter(monday, days) {
  const d = new Date(monday);
  d.setUTCDate(d.getUTCDate() + days);
  return iso(d);
}

export const weeksAfter = (monday, weeks) => daysAfter(monday, 7 * weeks);

// A block `start` weeks after this week's Monday.
export function block(id, start, weeks, fields = {}) {
  return {
    id,
    lane: 'run',
    kind: 'base',
    name: id,
    startWeek: weeksAfter(mondayOf(), start),
    weeks,
    startKm: 40,
    peakKm: 50,
    cutbackEvery: null,
    cutbackFactor: 0.8,
    overrides: {},
    ...fields,
  };
}

// Replaces the stored plan's blocks, races and commute with these.
export async function seedPlan(server, { blocks = [], races = [], commuteKm = 0 } = {}) {
  const stored = await server.command('get_plan');
  for (const b of stored.blocks) await server.command('delete_block', { id: b.id });
  for (const r of stored.races) await server.command('delete_race', { id: r.id });
  for (const g of stored.goals) await server.command('delete_goal', { id: g.id });
  for (const b of blocks) await server.command('upsert_block', { block: b });
  for (const r of races) await server.command('upsert_race', { race: r });
  await server.command('set_commute_km', { km: commuteKm });
}

// A 52-week marathon season with both lanes and a commute.
export function marathonSeason() {
  const run = (id, kind, name, start, weeks, startKm, peakKm) =>
    block(id, start, weeks, { kind, name, startKm, peakKm, cutbackEvery: weeks >= 4 ? 4 : null });
  const ride = (id, start, weeks) =>
    block(id, start, weeks, { lane: 'ride', kind: 'cycling', name: `Cycling ${id}`, startKm: 60, peakKm: 120 });
  return {
    blocks: [
      run('m-base', 'base', 'Marathon · Base', 0, 8, 40, 55),
      run('m-hills', 'speed', 'Marathon · Hills', 8, 4, 55, 60),
      run('m-thr', 'volume', 'Marathon · Threshold & endurance', 12, 6, 60, 70),
      run('m-spec', 'build', 'Marathon · Marathon-specific', 18, 8, 70, 90),
      run('m-taper', 'taper', 'Marathon · Taper', 26, 3, 72, 36),
      run('m-rec', 'recovery', 'Recovery', 29, 3, 25, 40),
      run('m-base2', 'base', 'Base', 32, 10, 40, 60),
      run('m-vol', 'volume', 'Aerobic volume', 42, 10, 60, 80),
      ride('r-1', 2, 10),
      ride('r-2', 30, 12),
    ],
    races: [
      { id: 'r-goal', name: 'Berlin Marathon', date: daysAfter(mondayOf(), 28 * 7 + 6), lane: 'run', distanceM: 42195, priority: 'A' },
    ],
    commuteKm: 40,
  };
}
