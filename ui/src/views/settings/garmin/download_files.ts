import type { FetchReport, FilesStatus, Result } from '../../../bridge';

// The files panel's download: batches of activity files until none is missing, Garmin
// asks to slow down, a batch changes nothing, or the user asks to stop. Kept apart
// from the panel so the loop can be driven without a screen.

export const BATCH_SIZE = 25;
export const SLOW_DOWN = 'Garmin asked Tarvolen to slow down. The download stopped; continue later.';

export interface DownloadSteps {
  // One batch of at most BATCH_SIZE downloads.
  fetchBatch(): Promise<Result<FetchReport>>;
  // Loads the panel's status again, so its counts and bar follow the download.
  reloadStatus(): Promise<Result<FilesStatus>>;
  // Read after each batch: the running batch always completes.
  stopRequested(): boolean;
}

export function failuresText(failures: string[]): string {
  return `${failures.length} file(s) could not be downloaded (e.g. ${failures[0]}).`;
}

// Runs the batches; answers the message to show afterwards, or null.
export async function downloadFiles(steps: DownloadSteps): Promise<string | null> {
  const failures: string[] = [];
  let message: string | null = null;
  for (;;) {
    const batch = await steps.fetchBatch();
    if (!batch.ok) return batch.error;
    const report = batch.value;
    failures.push(...report.failed);
    const status = await steps.reloadStatus();
    if (!status.ok) return status.error;
    if (report.rateLimited) {
      message = SLOW_DOWN;
      break;
    }
    // A batch that stored nothing and marked nothing would make no progress when
    // repeated (every attempt failed): the failures are shown instead.
    const moved = report.downloaded + report.unavailable;
    if (report.remaining === 0 || moved === 0 || steps.stopRequested()) break;
  }
  return failures.length > 0 ? failuresText(failures) : message;
}
