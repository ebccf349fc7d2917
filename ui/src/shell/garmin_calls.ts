import type { FetchReport, FilesStatus, GarminStatus, Host, Result } from '../bridge';

// What the Garmin Connect card asks the host: the key and its status, the sync-on-start
// choice and the activity files. Failures are answered, never shown in the error
// banner: the card shows them on its own message lines (or, for removing the key and
// the sync-on-start choice, not at all).
export interface GarminCalls {
  status(): Promise<Result<GarminStatus>>;
  // Checks the key with Garmin and stores it; the host trims it.
  saveKey(key: string): Promise<Result<null>>;
  removeKey(): Promise<Result<null>>;
  setSyncOnStart(on: boolean): Promise<Result<null>>;
  filesStatus(today: string): Promise<Result<FilesStatus>>;
  // At most `max` download attempts.
  fetchFiles(today: string, max: number): Promise<Result<FetchReport>>;
}

export interface GarminCallsEvents {
  // New activity files arrived, for the metrics backlog to read.
  filesStored(): void;
  settingSaved(key: string, value: string): void;
}

export function createGarminCalls(host: Host, events: GarminCallsEvents): GarminCalls {
  return {
    status: () => host.call('garmin_status', {}),
    saveKey: (key) => host.call('garmin_set_key', { key }),
    removeKey: () => host.call('garmin_clear_key', {}),
    async setSyncOnStart(on) {
      const value = on ? '1' : '0';
      const reply = await host.call('set_setting', { key: 'garmin_sync_on_start', value });
      if (reply.ok) events.settingSaved('garmin_sync_on_start', value);
      return reply;
    },
    filesStatus: (today) => host.call('garmin_files_status', { today }),
    async fetchFiles(today, max) {
      const report = await host.call('garmin_fetch_files', { today, max });
      if (report.ok && report.value.downloaded > 0) events.filesStored();
      return report;
    },
  };
}
