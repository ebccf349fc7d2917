import type { FilesStatus, GarminStatus } from '../../../bridge';

// The Garmin card's texts that depend on what the host answered.

export const KEY_PLACEHOLDER = {
  saved: 'Paste a new key to replace the saved one',
  none: 'Paste the key from Garmin Connect',
} as const;

// The line under the subtitle: "…" while the status is unknown. `formatDate` writes
// the last sync's date as "4 Mar 2025".
export function statusLine(status: GarminStatus | null, formatDate: (iso: string) => string): string {
  if (status === null) return '…';
  if (!status.hasKey) return 'No key yet.';
  const source = status.keySource === null ? '' : ` (${status.keySource})`;
  const sync = status.lastSync === null ? 'Not synced yet.' : `Last sync: ${formatDate(status.lastSync)}.`;
  return `Key saved${source}. ${sync}`;
}

export const isComplete = (files: FilesStatus) => files.have >= files.total;

// Files still to fetch; never below 0 (a store may hold more than the candidates).
export const missingFiles = (files: FilesStatus) => Math.max(0, files.total - files.have);
