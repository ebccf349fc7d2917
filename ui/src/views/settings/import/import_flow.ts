import type { ActivityRow, Core, CoreResult, Host, HostCommands } from '../../../bridge';

// The two import flows: a Strava export (a ZIP or its unzipped folder) and a list of
// single activity files. The core reads the CSV, decodes the files and builds every
// row; this module only walks the rows and files, reads the files through the host
// and sends the rows in batches of 100. Each batch is stored by the host on its own,
// so a failing batch leaves the earlier ones stored.

export type ImportSummary = CoreResult<'importSummary'>;
type FileSummary = NonNullable<CoreResult<'measureActivityFile'>['summary']>;
type ImportItem = { row: ActivityRow; file: string | null };
// The core answers rows of the full `ActivityRow` form; its shape checks only the keys.
const asRow = (row: CoreResult<'fileActivityRow'>) => row as ActivityRow;
type ImportReport = HostCommands['import_activity_items']['result'];

// A parsed row of activities.csv as the core writes it; only the fields read here.
type StravaRow = CoreResult<'readStravaCsv'>[number] & { start?: unknown; filename?: unknown };

export interface Progress {
  done: number;
  // 0 until the flow knows how many rows or files there are.
  total: number;
}

// What a flow ends with: the summary, or the text to show. `stored` tells whether any
// batch reached the store before the failure, so the caller knows to reload.
export type ImportOutcome = { ok: true; value: ImportSummary } | { ok: false; error: string; stored: boolean };

export interface ImportParts {
  host: Host;
  core: Core;
  onProgress(progress: Progress): void;
  // The computer's UTC offset in seconds at an instant (milliseconds since 1970).
  zoneOffsetS?: (instantMs: number) => number;
  // Now, in milliseconds since 1970.
  now?: () => number;
  // Lets the page paint between steps.
  nextTurn?: () => Promise<void>;
}

export const BATCH_SIZE = 100;
const PROGRESS_EVERY = 20;

export const computerZoneOffsetS = (instantMs: number) => Math.round(-new Date(instantMs).getTimezoneOffset() * 60);
const paintTurn = () => new Promise<void>((resolve) => setTimeout(resolve, 0));

// Failures of the core are the card's own; they show with this prefix. Failures of a
// host command show as the command wrote them.
const ownError = (message: string) => `Error: ${message}`;

// What the two flows share: reading a file's summary, the waiting batch and the
// reports of the batches sent so far.
function flowParts(parts: ImportParts, archive: string | null) {
  const { host, core, onProgress } = parts;
  const zoneOffsetS = parts.zoneOffsetS ?? computerZoneOffsetS;
  const now = parts.now ?? Date.now;
  const nextTurn = parts.nextTurn ?? paintTurn;
  const reports: ImportReport[] = [];
  let waiting: ImportItem[] = [];

  // The file's summary in the core. A file without its own time zone gets the
  // computer's offset at its start; that start is only known after a first reading,
  // so the file is read again when the offset guessed from now was not the one at its
  // start (a start on the other side of a daylight-saving change).
  function summaryOf(bytes: string): FileSummary | null {
    const guess = zoneOffsetS(now());
    const first = core.call('measureActivityFile', { bytes, zoneOffsetS: guess });
    if (!first.ok || first.value.summary === null) return null;
    const shownAsUtc = Date.parse(`${first.value.summary.startLocal}Z`);
    if (Number.isNaN(shownAsUtc)) return first.value.summary;
    const atStart = zoneOffsetS(shownAsUtc - guess * 1000);
    if (atStart === guess) return first.value.summary;
    const again = core.call('measureActivityFile', { bytes, zoneOffsetS: atStart });
    return again.ok ? again.value.summary : null;
  }

  // Any failure to read, decode or summarise the file gives no summary.
  async function readSummary(entry: string): Promise<FileSummary | null> {
    const bytes = await host.call('read_import_file', { archive, entry });
    return bytes.ok ? summaryOf(bytes.value) : null;
  }

  const failed = (error: string): ImportOutcome => ({ ok: false, error, stored: reports.length > 0 });

  async function send(): Promise<ImportOutcome | null> {
    const items = waiting;
    waiting = [];
    const report = await host.call('import_activity_items', { archive, items });
    if (!report.ok) return failed(report.error);
    reports.push(report.value);
    return null;
  }

  // Queues an item; sends the batch once it is full. A failed batch's outcome, else null.
  async function add(item: ImportItem): Promise<ImportOutcome | null> {
    waiting.push(item);
    return waiting.length === BATCH_SIZE ? send() : null;
  }

  // Sends what is left and sums the reports.
  async function finish(skipped: number): Promise<ImportOutcome> {
    const sent = waiting.length > 0 ? await send() : null;
    if (sent) return sent;
    const summed = core.call('importSummary', { reports, skipped });
    return summed.ok ? summed : failed(ownError(summed.error));
  }

  async function progress(done: number, total: number) {
    onProgress({ done, total });
    await nextTurn();
  }

  return { host, core, zoneOffsetS, readSummary, add, finish, progress, failed };
}

// Imports the export at `path` (a .zip file or a folder).
export async function importStravaExport(parts: ImportParts, path: string): Promise<ImportOutcome> {
  const flow = flowParts(parts, path);
  const { host, core } = flow;
  const exported = await host.call('read_strava_export', { path });
  if (!exported.ok) return flow.failed(exported.error);
  const parsed = core.call('readStravaCsv', { csv: exported.value.csv });
  if (!parsed.ok) return flow.failed(ownError(parsed.error));
  const rows: StravaRow[] = parsed.value;
  const files = new Set(exported.value.files);
  let skipped = 0;
  for (const [i, row] of rows.entries()) {
    const file = typeof row.filename === 'string' && files.has(row.filename) ? row.filename : null;
    const summary = file === null ? null : await flow.readSummary(file);
    // Without a file the start is the CSV's instant on the computer's clock.
    const start = typeof row.start === 'string' ? Date.parse(row.start) : NaN;
    const zoneOffsetS = summary === null && !Number.isNaN(start) ? flow.zoneOffsetS(start) : 0;
    const built = core.call('stravaActivityRow', { row, file: summary, zoneOffsetS });
    if (!built.ok) return flow.failed(ownError(built.error));
    if (built.value === null) {
      skipped++;
    } else {
      // The file goes along even when it could not be read here: the host keeps it.
      const failedBatch = await flow.add({ row: asRow(built.value), file });
      if (failedBatch) return failedBatch;
    }
    if ((i + 1) % PROGRESS_EVERY === 0 || i + 1 === rows.length) await flow.progress(i + 1, rows.length);
  }
  return flow.finish(skipped);
}

// Imports single FIT, GPX or TCX files (optionally gzipped), given by their paths.
export async function importActivityFiles(parts: ImportParts, paths: string[]): Promise<ImportOutcome> {
  const flow = flowParts(parts, null);
  const items: ImportItem[] = [];
  let skipped = 0;
  for (const [i, path] of paths.entries()) {
    const summary = await flow.readSummary(path);
    const built = summary === null ? null : flow.core.call('fileActivityRow', { summary, path });
    if (built !== null && !built.ok) return flow.failed(ownError(built.error));
    if (built === null) skipped++;
    else items.push({ row: asRow(built.value), file: path });
    await flow.progress(i + 1, paths.length);
  }
  for (const item of items) {
    const failedBatch = await flow.add(item);
    if (failedBatch) return failedBatch;
  }
  return flow.finish(skipped);
}
