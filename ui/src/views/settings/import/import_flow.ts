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

class FlowFailure {
  constructor(readonly text: string) {}
}

function flowParts(parts: ImportParts) {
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
  async function readSummary(archive: string | null, entry: string): Promise<FileSummary | null> {
    const bytes = await host.call('read_import_file', { archive, entry });
    return bytes.ok ? summaryOf(bytes.value) : null;
  }

  async function send(archive: string | null) {
    const items = waiting;
    waiting = [];
    const report = await host.call('import_activity_items', { archive, items });
    if (!report.ok) throw new FlowFailure(report.error);
    reports.push(report.value);
  }

  async function add(archive: string | null, item: ImportItem) {
    waiting.push(item);
    if (waiting.length === BATCH_SIZE) await send(archive);
  }

  function summary(skipped: number): ImportSummary {
    const summed = core.call('importSummary', { reports, skipped });
    if (!summed.ok) throw new FlowFailure(ownError(summed.error));
    return summed.value;
  }

  async function finish(archive: string | null, skipped: number): Promise<ImportSummary> {
    if (waiting.length > 0) await send(archive);
    return summary(skipped);
  }

  async function progress(done: number, total: number) {
    onProgress({ done, total });
    await nextTurn();
  }

  const outcome = async (run: () => Promise<ImportSummary>): Promise<ImportOutcome> => {
    try {
      return { ok: true, value: await run() };
    } catch (e) {
      if (e instanceof FlowFailure) return { ok: false, error: e.text, stored: reports.length > 0 };
      throw e;
    }
  };

  return { host, core, zoneOffsetS, readSummary, add, finish, progress, outcome };
}

// Imports the export at `path` (a .zip file or a folder).
export function importStravaExport(parts: ImportParts, path: string): Promise<ImportOutcome> {
  const flow = flowParts(parts);
  const { host, core } = flow;
  return flow.outcome(async () => {
    const exported = await host.call('read_strava_export', { path });
    if (!exported.ok) throw new FlowFailure(exported.error);
    const parsed = core.call('readStravaCsv', { csv: exported.value.csv });
    if (!parsed.ok) throw new FlowFailure(ownError(parsed.error));
    const rows: StravaRow[] = parsed.value;
    const files = new Set(exported.value.files);
    let skipped = 0;
    for (const [i, row] of rows.entries()) {
      const file = typeof row.filename === 'string' && files.has(row.filename) ? row.filename : null;
      const summary = file === null ? null : await flow.readSummary(path, file);
      // Without a file the start is the CSV's instant on the computer's clock.
      const start = typeof row.start === 'string' ? Date.parse(row.start) : NaN;
      const zoneOffsetS = summary === null && !Number.isNaN(start) ? flow.zoneOffsetS(start) : 0;
      const built = core.call('stravaActivityRow', { row, file: summary, zoneOffsetS });
      if (!built.ok) throw new FlowFailure(ownError(built.error));
      // The file goes along even when it could not be read here: the host keeps it.
      if (built.value === null) skipped++;
      else await flow.add(path, { row: asRow(built.value), file });
      if ((i + 1) % PROGRESS_EVERY === 0 || i + 1 === rows.length) await flow.progress(i + 1, rows.length);
    }
    return flow.finish(path, skipped);
  });
}

// Imports single FIT, GPX or TCX files (optionally gzipped), given by their paths.
export function importActivityFiles(parts: ImportParts, paths: string[]): Promise<ImportOutcome> {
  const flow = flowParts(parts);
  const { core } = flow;
  return flow.outcome(async () => {
    const items: ImportItem[] = [];
    let skipped = 0;
    for (const [i, path] of paths.entries()) {
      const summary = await flow.readSummary(null, path);
      const built = summary === null ? null : core.call('fileActivityRow', { summary, path });
      if (built !== null && !built.ok) throw new FlowFailure(ownError(built.error));
      if (built === null) skipped++;
      else items.push({ row: asRow(built.value), file: path });
      await flow.progress(i + 1, paths.length);
    }
    for (const item of items) await flow.add(null, item);
    return flow.finish(null, skipped);
  });
}
