// @vitest-environment node
//
// The import flows against the built core.wasm, so the CSV, the files and the rows
// are the core's own; the host is the fake one, answering batch reports as the host
// does. Skipped without a built core (see core_functions.test.ts for where it is
// looked for).
import { existsSync, readFileSync } from 'node:fs';
import { join, resolve } from 'node:path';
import { describe, expect, it } from 'vitest';
import type { Core, HostCommands } from '../../../bridge';
import { fail, ok } from '../../../bridge';
import { coreFromModule } from '../../../bridge/core';
import { fakeHost } from '../../../testing/fake_bridge';
import { importActivityFiles, importStravaExport, type ImportParts } from './import_flow';

const repoRoot = resolve(__dirname, '..', '..', '..', '..', '..');
const wasmPath = process.env.TARVOLEN_CORE_WASM
  ? resolve(repoRoot, process.env.TARVOLEN_CORE_WASM)
  : join(repoRoot, 'build', 'wasm', 'bin', 'core.wasm');
const built = existsSync(wasmPath);
const fixture = (path: string) =>
  readFileSync(join(repoRoot, 'tests', 'fixtures', 'activity-files', path)).toString('base64');

type Items = HostCommands['import_activity_items']['args']['items'];

const HEADER = 'Activity ID,Activity Date,Activity Name,Activity Type,Elapsed Time,Distance,Filename';
const csvOf = (lines: string[]) => [HEADER, ...lines].join('\n');
const runs = (n: number) =>
  Array.from({ length: n }, (_, i) => `${i + 1},"Mar 4, 2025, 7:15:00 PM",Run ${i + 1},Run,3000,10.0,`);

describe.skipIf(!built)('the import flows over core.wasm', () => {
  const core: Core = built ? coreFromModule(new WebAssembly.Module(readFileSync(wasmPath))) : (null as never);

  // `errors` gives each batch's error list, in order.
  function setUp(csv: string, files: Record<string, string>, errors: string[][] = []) {
    const host = fakeHost();
    let total = 0;
    host.answer('read_strava_export', () => ok({ csv, files: Object.keys(files) }));
    host.answer('read_import_file', ({ entry }) => (entry in files ? ok(files[entry]) : fail(`${entry} is missing`)));
    host.answer('import_activity_items', ({ items }) => {
      total += items.length;
      const batchErrors = errors.shift() ?? [];
      const withFile = items.filter((i) => i.file).length;
      return ok({
        read: items.length,
        inserted: items.length,
        updated: 0,
        duplicates: 0,
        files: Math.max(0, withFile - batchErrors.length),
        errors: batchErrors,
        totalInDb: total,
      });
    });
    const parts: ImportParts = {
      host: host.host,
      core,
      onProgress: () => {},
      zoneOffsetS: () => -18000,
      now: () => Date.parse('2026-12-14T12:00:00Z'),
      nextTurn: async () => {},
    };
    const sent = () => (host.argsOf('import_activity_items') as Array<{ items: Items }>).flatMap((b) => b.items);
    return { host, parts, sent };
  }

  it('imports 250 rows in three batches and sums them in the line', async () => {
    const { host, parts } = setUp(csvOf(runs(250)), {});
    const outcome = await importStravaExport(parts, 'export.zip');
    expect(host.argsOf('import_activity_items').map((a) => (a as { items: Items }).items.length)).toEqual([100, 100, 50]);
    expect(outcome.ok && outcome.value.line).toBe(
      '250 activities read: 250 new, 0 updated; 0 activity files kept for analysis. 250 activities in total.',
    );
  });

  it("builds rows from the CSV, the export's files and the computer's zone", async () => {
    const csv = csvOf([
      // Only one Distance column: the distance comes from the file.
      '1,"Mar 4, 2025, 7:15:00 PM",With file,Trail Run,3000,10.0,activities/1.fit',
      // No file: the CSV's instant on the computer's clock (UTC−5 here).
      '2,"Mar 4, 2025, 7:15:00 PM",Without file,Virtual Ride,3000,10.0,',
      // A date that cannot be read and a file that does not decode: unreadable.
      '3,someday,Broken,Run,3000,10.0,activities/3.gpx',
      // A date that cannot be read, but the file gives the start.
      '4,someday,Start from file,Run,60,0.2,activities/4.gpx',
    ]);
    const files = {
      'activities/1.fit': fixture('fit/garmin-fenix-5-run.fit'),
      'activities/3.gpx': Buffer.from('<gpx><trk></trk>').toString('base64'),
      'activities/4.gpx': fixture('gpx/run_gpxtpx.gpx'),
    };
    const { parts, sent } = setUp(csv, files);
    const outcome = await importStravaExport(parts, 'export');
    expect(outcome.ok && outcome.value.line).toBe(
      '3 activities read: 3 new, 0 updated, 1 unreadable; 2 activity files kept for analysis. 3 activities in total.',
    );
    const rows = sent().map(({ row, file }) => ({
      id: row.id,
      start: row.start_local,
      sport: row.sport_type,
      distance: row.distance_m,
      trainer: row.is_trainer,
      file,
    }));
    expect(rows).toEqual([
      // The file's own offset (−7 h) gives its local start.
      { id: 'strava:1', start: '2017-06-11T07:34:09', sport: 'TrailRun', distance: 157.6, trainer: false, file: 'activities/1.fit' },
      { id: 'strava:2', start: '2025-03-04T14:15:00', sport: 'VirtualRide', distance: null, trainer: true, file: null },
      // A GPX has no offset of its own: its UTC start on the computer's clock.
      { id: 'strava:4', start: '2015-01-19T16:24:20', sport: 'Run', distance: 125.4, trainer: false, file: 'activities/4.gpx' },
    ]);
  });

  it('shows only the first of twelve file errors, followed by ", …"', async () => {
    const errors = Array.from({ length: 12 }, (_, i) => `activities/${i + 1}.fit: unexpected end of data`);
    const { parts } = setUp(csvOf(runs(150)), {}, [errors.slice(0, 10), errors.slice(10)]);
    const outcome = await importStravaExport(parts, 'export.zip');
    expect(outcome.ok && outcome.value.line).toBe(
      '150 activities read: 150 new, 0 updated; 0 activity files kept for analysis. 150 activities in total.' +
        " Some files couldn't be read (activities/1.fit: unexpected end of data, …).",
    );
  });

  it('makes a file row of each single file that decodes', async () => {
    const { host, parts, sent } = setUp('', {});
    host.answer('read_import_file', ({ entry }) =>
      entry.toLowerCase().endsWith('.fit') ? ok(fixture('fit/garmin-fenix-5-run.fit')) : fail(`${entry}: not a FIT, GPX or TCX file`),
    );
    const outcome = await importActivityFiles(parts, ['/runs/Morning Run.FIT', '/runs/notes.txt']);
    expect(outcome.ok && outcome.value.line).toContain(', 1 unreadable;');
    expect(sent()).toEqual([
      {
        row: expect.objectContaining({ id: 'file:20170611T073409-158', name: 'Morning Run', source: 'file' }),
        file: '/runs/Morning Run.FIT',
      },
    ]);
  });
});
