// Stand-ins for the core's import functions, for tests of the flows and the card
// that check the walk rather than the rows (the real core runs in
// import_flow_wasm.test.ts).
import { fail, ok } from '../../../bridge';
import { fakeCore } from '../../../testing/fake_bridge';

export const CSV_CHECK =
  "activities.csv doesn't look like a Strava export (no Activity ID / Activity Date / Activity Type columns)";

// The fields of a parsed CSV row the flows read.
export interface CsvRow {
  activityId: string;
  start: string | null;
  filename: string | null;
}

// A core whose CSV "parser" reads the rows as JSON and whose rows carry what they
// were built from; a file's bytes are its startLocal ("" does not decode).
export function standInCore() {
  return fakeCore({
    readStravaCsv: ({ csv }) => (csv === 'not strava' ? fail(CSV_CHECK) : ok(JSON.parse(csv))),
    stravaActivityRow: ({ row, file, zoneOffsetS }) => {
      const r = row as unknown as CsvRow;
      const start = file?.startLocal ?? r.start;
      if (start === null) return ok(null);
      return ok({ id: `strava:${r.activityId}`, start_local: start, sport_type: 'Run', name: `offset ${zoneOffsetS}` });
    },
    fileActivityRow: ({ summary, path }) =>
      ok({ id: `file:${summary.startLocal}`, start_local: summary.startLocal, sport_type: 'Run', name: path }),
    measureActivityFile: ({ bytes }) =>
      bytes === ''
        ? fail('not a FIT, GPX or TCX file')
        : ok({
            summary: { startLocal: bytes, sportType: 'Run', distanceM: 5000, movingTimeS: 1500, elapsedTimeS: 1500 },
            summaryError: null,
            sportType: 'Run',
            metrics: null,
            records: 10,
            messages: [],
          }),
    importSummary: ({ reports, skipped }) => {
      const read = reports.reduce((sum, r) => sum + (r.read as number), 0);
      return ok({ read, inserted: read, updated: 0, totalInDb: null, line: `${read} read, ${skipped} unreadable` });
    },
  });
}

