import { useCallback, useRef, useState } from 'react';
import type { Core, Host, Platform } from '../../../bridge';
import type { OpenDialogOptions } from '../../../bridge/platform';
import {
  importActivityFiles,
  importStravaExport,
  type ImportOutcome,
  type ImportParts,
  type Progress,
} from './import_flow';

export type ImportKind = 'zip' | 'folder' | 'files';

// The native dialog each button opens.
export const IMPORT_DIALOGS: Record<ImportKind, OpenDialogOptions> = {
  zip: { mode: 'file', title: 'The Strava export zip', filters: [{ name: 'Strava export', extensions: ['zip'] }] },
  folder: { mode: 'folder', title: 'The unzipped Strava export folder' },
  files: {
    mode: 'files',
    title: 'Activity files',
    filters: [{ name: 'Activity files', extensions: ['fit', 'gpx', 'tcx', 'gz'] }],
  },
};

export interface ImportBridge {
  host: Host;
  core: Core;
  platform: Platform;
}

// What the card shows: the progress while a flow runs (null while idle), the last
// summary line and the last error.
export interface ImportView {
  progress: Progress | null;
  line: string | null;
  error: string | null;
}

const IDLE: ImportView = { progress: null, line: null, error: null };

const chosenPaths = (value: string | string[] | null): string[] =>
  value === null ? [] : (Array.isArray(value) ? value : [value]).filter((p) => p !== '');

// The card's import: asks for the export or the files, runs the flow and keeps what
// the card shows. `onImported` runs whenever rows reached the store, also when a
// later batch failed, so the caller's data never lags behind the store.
export function useImport(
  { host, core, platform }: ImportBridge,
  onImported: () => void,
  flowOptions: Partial<Pick<ImportParts, 'zoneOffsetS' | 'now' | 'nextTurn'>> = {},
) {
  const [view, setView] = useState<ImportView>(IDLE);
  // Guards against a second start before React has disabled the buttons.
  const running = useRef(false);

  const start = useCallback(
    async (kind: ImportKind) => {
      if (running.current) return;
      running.current = true;
      try {
        const chosen = await platform.openDialog(IMPORT_DIALOGS[kind]);
        if (!chosen.ok) {
          setView({ progress: null, line: null, error: chosen.error });
          return;
        }
        const paths = chosenPaths(chosen.value);
        if (paths.length === 0) return;
        setView({ progress: { done: 0, total: 0 }, line: null, error: null });
        const parts: ImportParts = {
          host,
          core,
          onProgress: (progress) => setView((v) => ({ ...v, progress })),
          ...flowOptions,
        };
        let outcome: ImportOutcome;
        try {
          outcome =
            kind === 'files' ? await importActivityFiles(parts, paths) : await importStravaExport(parts, paths[0]);
        } catch (e) {
          outcome = { ok: false, error: `Error: ${e instanceof Error ? e.message : String(e)}`, stored: false };
        }
        if (outcome.ok) setView({ progress: null, line: outcome.value.line, error: null });
        else setView({ progress: null, line: null, error: outcome.error });
        if (outcome.ok || outcome.stored) onImported();
      } finally {
        running.current = false;
      }
    },
    [host, core, platform, onImported, flowOptions],
  );

  return { view, start };
}
