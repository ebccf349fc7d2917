import type { SnapshotReport, SyncReport } from '../bridge';

// The one-line reports shown after a Garmin sync and a snapshot import. The figures
// are the host's counts, printed as they come.

export function syncReportText(r: SyncReport): string {
  let text = `Garmin: ${r.fetched} activities checked, ${r.inserted} new, ${r.updated} updated`;
  if (r.stravaMerged !== 0) text += `, ${r.stravaMerged} Strava activities merged with their Garmin twin`;
  text += `. ${r.totalInDb} in total.`;
  if (r.healthDays !== 0) text += ` Health data: ${r.healthDays} days.`;
  if (r.healthError) text += ` Health data could not be fetched: ${r.healthError}`;
  return text;
}

export function snapshotReportText(r: SnapshotReport): string {
  let text = `Imported ${r.read} activities: ${r.inserted} new, ${r.updated} updated`;
  if (r.invalid !== 0) text += `, ${r.invalid} invalid lines skipped`;
  return `${text}. ${r.total_in_db} in total.`;
}
