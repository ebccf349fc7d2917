// The import flows over the fake bridge: the core's row building is stood in for by
// plain functions (the real core runs in import_flow_wasm.test.ts), so these cases
// check the walk itself: which files are read, how rows are batched, what is counted
// as skipped, how progress is reported and how failures end a flow.
import { describe, expect, it } from 'vitest';
import type { ActivityRow, HostCommands } from '../../../bridge';
import { fail, ok } from '../../../bridge';
import { fakeHost } from '../../../testing/fake_bridge';
import { importActivityFiles, importStravaExport, type ImportParts, type Progress } from './import_flow';
import { CSV_CHECK, standInCore, type CsvRow } from './import_stand_ins';

const csvRow = (n: number, fields: Partial<CsvRow> = {}): CsvRow => ({
  activityId: String(n),
  start: `2025-03-04T19:${String(n % 60).padStart(2, '0')}:00.000Z`,
  filename: null,
  ...fields,
});

type Items = HostCommands['import_activity_items']['args']['items'];

function setUp(rows: CsvRow[] = [], files: Record<string, string> = {}) {
  const host = fakeHost();
  const core = standInCore();
  host.answer('read_strava_export', () =>
    ok({ csv: JSON.stringify(rows), files: Object.keys(files).filter((f) => f.startsWith('activities/')) }),
  );
  host.answer('read_import_file', ({ entry }) => (entry in files ? ok(files[entry]) : fail(`${entry} is missing`)));
  host.answer('import_activity_items', ({ items }) =>
    ok({ read: items.length, inserted: items.length, updated: 0, duplicates: 0, files: 0, errors: [], totalInDb: 0 }),
  );
  const progress: Progress[] = [];
  const parts: ImportParts = {
    host: host.host,
    core: core.core,
    onProgress: (p) => progress.push(p),
    zoneOffsetS: () => 3600,
    now: () => Date.parse('2026-12-14T12:00:00Z'),
    nextTurn: async () => {},
  };
  const batches = () => host.argsOf('import_activity_items') as Array<{ archive: string | null; items: Items }>;
  return { host, core, parts, progress, batches };
}

describe('the export flow', () => {
  it('sends 250 readable rows as batches of 100, 100 and 50 and reports progress every 20 rows', async () => {
    const rows = Array.from({ length: 250 }, (_, i) => csvRow(i + 1));
    const { parts, progress, batches } = setUp(rows);
    const outcome = await importStravaExport(parts, '/exports/strava.zip');
    expect(outcome).toEqual({ ok: true, value: expect.objectContaining({ read: 250, line: '250 read, 0 unreadable' }) });
    expect(batches().map((b) => [b.archive, b.items.length])).toEqual([
      ['/exports/strava.zip', 100],
      ['/exports/strava.zip', 100],
      ['/exports/strava.zip', 50],
    ]);
    expect(batches()[2].items.at(-1)!.row.id).toBe('strava:250');
    expect(progress.map((p) => p.done)).toEqual([20, 40, 60, 80, 100, 120, 140, 160, 180, 200, 220, 240, 250]);
    expect(progress.every((p) => p.total === 250)).toBe(true);
  });

  it("reads only the export's own files, keeps a row's file even when it does not decode, and skips rows without a start", async () => {
    const rows = [
      csvRow(1, { filename: 'activities/1.fit', start: null }), // the file gives the start
      csvRow(2, { filename: 'activities/2.gpx.gz', start: null }), // no file start, no date: skipped
      csvRow(3, { filename: 'activities/3.tcx' }), // does not decode: the CSV's start, file still sent
      csvRow(4, { filename: 'activities/missing.fit' }), // not in the export: no file
      csvRow(5, { start: null }), // nothing gives a start: skipped
    ];
    const files = { 'activities/1.fit': '2025-03-01T08:00:00', 'activities/2.gpx.gz': '', 'activities/3.tcx': '' };
    const { host, parts, batches } = setUp(rows, files);
    const outcome = await importStravaExport(parts, '/exports/folder');
    expect(outcome.ok && outcome.value.line).toBe('3 read, 2 unreadable');
    expect(host.argsOf('read_import_file')).toEqual([
      { archive: '/exports/folder', entry: 'activities/1.fit' },
      { archive: '/exports/folder', entry: 'activities/2.gpx.gz' },
      { archive: '/exports/folder', entry: 'activities/3.tcx' },
    ]);
    expect(batches()[0].items.map((i) => [i.row.id, i.row.start_local, i.file])).toEqual([
      ['strava:1', '2025-03-01T08:00:00', 'activities/1.fit'],
      ['strava:3', rows[2].start, 'activities/3.tcx'],
      ['strava:4', rows[3].start, null],
    ]);
  });

  it("gives a row without a file the computer's offset at its own date", async () => {
    const rows = [csvRow(1, { start: '2025-01-10T10:00:00.000Z' }), csvRow(2, { start: '2025-07-10T10:00:00.000Z' })];
    const { parts, batches } = setUp(rows);
    parts.zoneOffsetS = (ms) => (ms < Date.parse('2025-03-30T01:00:00Z') ? 3600 : 7200);
    await importStravaExport(parts, 'x.zip');
    expect(batches()[0].items.map((i) => i.row.name)).toEqual(['offset 3600', 'offset 7200']);
  });

  it.each([
    { case: 'the CSV check', csv: 'not strava', failing: null, error: `Error: ${CSV_CHECK}` },
    { case: 'an unreadable export', csv: '[]', failing: 'read_strava_export', error: 'not a zip file: bad header' },
  ] as const)('ends with $case and imports nothing', async ({ csv, failing, error }) => {
    const { host, parts } = setUp();
    host.answer('read_strava_export', () => ok({ csv, files: [] }));
    if (failing) host.failNext(failing, error);
    expect(await importStravaExport(parts, 'x.zip')).toEqual({ ok: false, error, stored: false });
    expect(host.names()).not.toContain('import_activity_items');
  });

  it('ends with the text of a failing second batch; the first stays stored and out of any summary', async () => {
    const { host, core, parts, batches } = setUp(Array.from({ length: 150 }, (_, i) => csvRow(i + 1)));
    let calls = 0;
    host.answer('import_activity_items', ({ items }) =>
      ++calls === 2
        ? fail('database is locked')
        : ok({ read: items.length, inserted: items.length, updated: 0, duplicates: 0, files: 0, errors: [], totalInDb: 100 }),
    );
    const outcome = await importStravaExport(parts, 'x.zip');
    expect(outcome).toEqual({ ok: false, error: 'database is locked', stored: true });
    expect(batches().map((b) => b.items.length)).toEqual([100, 50]);
    expect(core.asked.map(([fn]) => fn)).not.toContain('importSummary');
  });
});

describe('the files flow', () => {
  it('makes a row of every file that decodes, counts the others and sends the rows with no archive', async () => {
    const files = { '/runs/a.fit': '2025-05-01T07:00:00', '/runs/b.gpx': '', '/runs/c.tcx.gz': '2025-05-02T07:00:00' };
    const { parts, progress, batches } = setUp([], files);
    const outcome = await importActivityFiles(parts, ['/runs/a.fit', '/runs/b.gpx', '/runs/nowhere.fit', '/runs/c.tcx.gz']);
    expect(outcome.ok && outcome.value.line).toBe('2 read, 2 unreadable');
    expect(batches()).toEqual([
      {
        archive: null,
        items: [
          { row: expect.objectContaining({ id: 'file:2025-05-01T07:00:00', name: '/runs/a.fit' }), file: '/runs/a.fit' },
          { row: expect.objectContaining({ id: 'file:2025-05-02T07:00:00' }), file: '/runs/c.tcx.gz' },
        ],
      },
    ]);
    expect(progress).toEqual([1, 2, 3, 4].map((done) => ({ done, total: 4 })));
  });

  it('sends 230 files as batches of 100, 100 and 30', async () => {
    const files = Object.fromEntries(
      Array.from({ length: 230 }, (_, i) => [`/f/${i}.fit`, `2025-01-01T00:00:${String(i).padStart(3, '0')}`]),
    );
    const { parts, batches } = setUp([], files);
    await importActivityFiles(parts, Object.keys(files));
    expect(batches().map((b) => b.items.length)).toEqual([100, 100, 30]);
  });

  it('sends nothing when no file could be read, and still answers a summary', async () => {
    const { parts, batches } = setUp();
    const outcome = await importActivityFiles(parts, ['/a.fit', '/b.fit']);
    expect(batches()).toEqual([]);
    expect(outcome.ok && outcome.value.line).toBe('0 read, 2 unreadable');
  });
});

describe("a file's start on the computer's clock", () => {
  // The file's start is 2025-01-15T09:00:00Z; the stand-in decoder adds whatever
  // offset it is given, as for a file without its own time zone.
  function offsetCore() {
    const core = standInCore();
    const offsets: number[] = [];
    const inner = core.core.call.bind(core.core);
    core.core.call = ((fn: string, args: { bytes: string; zoneOffsetS: number }) => {
      if (fn !== 'measureActivityFile') return inner(fn as never, args as never);
      offsets.push(args.zoneOffsetS);
      const local = new Date(Date.parse('2025-01-15T09:00:00Z') + args.zoneOffsetS * 1000).toISOString().slice(0, 19);
      return inner('measureActivityFile', { bytes: local });
    }) as typeof core.core.call;
    return { core, offsets };
  }

  it.each([
    { case: 'same offset now and then', now: '2025-02-01T12:00:00Z', offsets: [3600], start: '2025-01-15T10:00:00' },
    { case: 'summer time now, winter then', now: '2025-07-01T12:00:00Z', offsets: [7200, 3600], start: '2025-01-15T10:00:00' },
  ])('$case', async ({ now, offsets, start }) => {
    const { parts, batches } = setUp([], { '/r.fit': 'x' });
    const { core, offsets: asked } = offsetCore();
    parts.core = core.core;
    parts.now = () => Date.parse(now);
    parts.zoneOffsetS = (ms) => (ms >= Date.parse('2025-03-30T01:00:00Z') && ms < Date.parse('2025-10-26T01:00:00Z') ? 7200 : 3600);
    await importActivityFiles(parts, ['/r.fit']);
    expect(asked).toEqual(offsets);
    expect((batches()[0].items[0].row as ActivityRow).start_local).toBe(start);
  });
});
