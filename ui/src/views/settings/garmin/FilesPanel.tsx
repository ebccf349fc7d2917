import { useCallback, useEffect, useRef, useState } from 'react';
import type { FilesStatus } from '../../../bridge';
import type { GarminCalls } from '../../../shell/garmin_calls';
import { BATCH_SIZE, downloadFiles } from './download_files';
import { isComplete, missingFiles } from './garmin_texts';

interface FilesPanelProps {
  garmin: GarminCalls;
  today: string;
  syncing: boolean;
}

// The activity files of the last two years: how many are stored, a bar, and the
// download in batches. Hidden until its status has loaded (and when it cannot load).
export function FilesPanel({ garmin, today, syncing }: FilesPanelProps) {
  const [files, setFiles] = useState<FilesStatus | null>(null);
  const [downloading, setDownloading] = useState(false);
  const [message, setMessage] = useState<string | null>(null);
  const stop = useRef(false);
  // Only the newest status request may change what is shown: a reload started by
  // the syncing flag must not overwrite a later one from the download.
  const latest = useRef(0);

  const loadStatus = useCallback(async () => {
    const request = ++latest.current;
    const status = await garmin.filesStatus(today);
    if (request === latest.current) setFiles(status.ok ? status.value : null);
    return status;
  }, [garmin, today]);

  useEffect(() => {
    void loadStatus();
  }, [loadStatus, syncing, downloading]);

  const download = async () => {
    setDownloading(true);
    stop.current = false;
    setMessage(null);
    try {
      const shown = await downloadFiles({
        fetchBatch: () => garmin.fetchFiles(today, BATCH_SIZE),
        reloadStatus: async () => {
          const status = await garmin.filesStatus(today);
          // The panel stays in place during the download; its status follows.
          if (status.ok) {
            latest.current++;
            setFiles(status.value);
          }
          return status;
        },
        stopRequested: () => stop.current,
      });
      setMessage(shown);
    } finally {
      setDownloading(false);
    }
  };

  if (files === null) return null;
  const complete = isComplete(files);
  return (
    <div className="garmin-files">
      <p className="garmin-files-line">
        <strong>Activity files</strong>
        {' (last 24 months of runs and rides, for heart-rate and pace detail): '}
        <span className="garmin-figure">
          {files.have} of {files.total}
          {complete && ' ✓'}
        </span>
        {files.unavailable > 0 && (
          <span className="muted garmin-inline">
            {` · ${files.unavailable} not available on Garmin (no original file)`}
          </span>
        )}
      </p>
      {files.total > 0 && (
        <progress
          className="garmin-progress"
          max={files.total}
          value={Math.min(files.have, files.total)}
          aria-label="Activity files downloaded"
        />
      )}
      {(downloading || !complete) && (
        <div className="button-row garmin-row">
          {downloading ? (
            <>
              <button type="button" className="button" onClick={() => (stop.current = true)}>
                Stop after this batch
              </button>
              <span className="muted garmin-inline">Downloading in batches of 25…</span>
            </>
          ) : (
            <button type="button" className="button" disabled={syncing} onClick={() => void download()}>
              Download {missingFiles(files)} files
            </button>
          )}
        </div>
      )}
      <p className="garmin-message" role="status">
        {message}
      </p>
    </div>
  );
}
