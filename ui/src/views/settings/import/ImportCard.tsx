import type { Core, Host, Platform } from '../../../bridge';
import type { ImportParts, Progress } from './import_flow';
import { useImport } from './use_import';
import './import_card.css';

export interface ImportCardProps {
  // Runs after every import that stored rows (the caller reloads its data).
  onImported: () => void;
  // Imports an old snapshot file; the "Older formats" section shows only with it.
  onImportSnapshot?: () => void;
  // The first-run setup's form: no title, the compact card style.
  compact?: boolean;
  host: Host;
  core: Core;
  platform: Platform;
  // Tests freeze the clock and the time zone here; the page uses the computer's.
  flowOptions?: Partial<Pick<ImportParts, 'zoneOffsetS' | 'now' | 'nextTurn'>>;
}

function progressText({ done, total }: Progress): string {
  return total > 0 ? `Importing ${done} / ${total}` : 'Importing…';
}

function ExportHelp() {
  return (
    <details className="import-help">
      <summary>How to get your Strava export</summary>
      <ol>
        <li>
          Open <strong>Settings → My Account</strong> on Strava's web site.
        </li>
        <li>
          Under <em>Download or delete your account</em>, click <strong>Get started</strong>, then{' '}
          <strong>Request your archive</strong>.
        </li>
        <li>
          Strava emails a link within a few hours. Download the zip, then pick it here (or unzip it and pick the
          folder).
        </li>
      </ol>
      <p className="import-note">
        Apple Watch: runs recorded with the Workout app reach Strava through its iPhone app. Until the Tarvolen iPhone
        app arrives, import a new export (or single files exported from Strava) to bring recent runs in.
      </p>
    </details>
  );
}

// The panel that imports activities from a Strava export or from single files.
export function ImportCard(props: ImportCardProps) {
  const { onImported, onImportSnapshot, compact = false, host, core, platform, flowOptions } = props;
  const { view, start } = useImport({ host, core, platform }, onImported, flowOptions);
  const busy = view.progress !== null;
  return (
    <section
      className={compact ? 'card import-card import-card-compact' : 'card import-card'}
      aria-label="Activities from files"
      aria-busy={busy}
    >
      {!compact && <h2 className="card-title">Activities from files</h2>}
      <p className="import-text">
        For an Apple Watch, Coros, Polar or Suunto: import your <strong>Strava export</strong> (your whole history,
        with the original files), or single FIT, GPX or TCX files. Activities already in Tarvolen (e.g. from Garmin)
        are skipped. Everything stays on this computer.
      </p>
      <ExportHelp />
      <div className="button-row">
        <button type="button" className="button button-primary" disabled={busy} onClick={() => void start('zip')}>
          Import a Strava export (zip)
        </button>
        <button type="button" className="button" disabled={busy} onClick={() => void start('folder')}>
          …or its unzipped folder
        </button>
        <button type="button" className="button" disabled={busy} onClick={() => void start('files')}>
          Import activity files
        </button>
      </div>
      {onImportSnapshot && (
        <details className="import-help">
          <summary>Older formats</summary>
          <p>
            A Strava snapshot file (.jsonl) from an earlier Tarvolen version:{' '}
            <button type="button" className="link-button" onClick={onImportSnapshot}>
              import it
            </button>
            . Activities also on Garmin are merged.
          </p>
        </details>
      )}
      {view.progress !== null && (
        <div className="import-progress" role="status">
          <span>{progressText(view.progress)}</span>
          {view.progress.total > 0 ? (
            <progress aria-label="Import progress" value={view.progress.done} max={view.progress.total} />
          ) : (
            <progress aria-label="Import progress" />
          )}
        </div>
      )}
      {view.line !== null && (
        <p className="import-summary" role="status">
          {view.line}
        </p>
      )}
      {view.error !== null && (
        <p className="tone-critical import-error" role="alert">
          {view.error}
        </p>
      )}
    </section>
  );
}
