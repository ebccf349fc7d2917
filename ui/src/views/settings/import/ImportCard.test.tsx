import { act, cleanup, render, screen, within } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { afterEach, describe, expect, it, vi } from 'vitest';
import { fail, ok, type Result } from '../../../bridge';
import { fakeHost, fakePlatform } from '../../../testing/fake_bridge';
import { ImportCard } from './ImportCard';
import { CSV_CHECK, standInCore } from './import_stand_ins';

afterEach(cleanup);

const ZIP = 'Import a Strava export (zip)';
const FOLDER = '…or its unzipped folder';
const FILES = 'Import activity files';

function renderCard(dialogAnswers: Array<Result<string | string[] | null>>, props: { snapshot?: () => void; compact?: boolean } = {}) {
  const host = fakeHost();
  const core = standInCore();
  const platform = fakePlatform(dialogAnswers);
  host.answer('read_strava_export', () => ok({ csv: JSON.stringify([{ activityId: '1', start: '2025-03-04T19:15:00Z', filename: null }]), files: [] }));
  host.answer('read_import_file', ({ entry }) => ok(entry.endsWith('.gpx') ? '' : '2025-05-01T07:00:00'));
  host.answer('import_activity_items', ({ items }) =>
    ok({ read: items.length, inserted: items.length, updated: 0, duplicates: 0, files: 0, errors: [], totalInDb: 9 }),
  );
  const onImported = vi.fn();
  render(
    <ImportCard
      host={host.host}
      core={core.core}
      platform={platform.platform}
      onImported={onImported}
      onImportSnapshot={props.snapshot}
      compact={props.compact}
      flowOptions={{ zoneOffsetS: () => 0, nextTurn: async () => {} }}
    />,
  );
  return { host, platform, onImported };
}

const button = (name: string) => screen.getByRole('button', { name }) as HTMLButtonElement;
// Clicks, then lets the flow run as far as the host lets it (the fake host answers
// without timers, so one turn of the event loop is enough).
async function click(name: string) {
  await userEvent.setup().click(button(name));
  await act(() => new Promise((resolve) => setTimeout(resolve, 0)));
}

describe('the dialogs', () => {
  it.each([
    {
      name: ZIP,
      dialog: { mode: 'file', title: 'The Strava export zip', filters: [{ name: 'Strava export', extensions: ['zip'] }] },
    },
    { name: FOLDER, dialog: { mode: 'folder', title: 'The unzipped Strava export folder' } },
    {
      name: FILES,
      dialog: {
        mode: 'files',
        title: 'Activity files',
        filters: [{ name: 'Activity files', extensions: ['fit', 'gpx', 'tcx', 'gz'] }],
      },
    },
  ])('"$name" asks with its own dialog; cancelling starts nothing', async ({ name, dialog }) => {
    const { host, platform, onImported } = renderCard([ok(null)]);
    await click(name);
    expect(platform.opened).toEqual([{ op: 'openDialog', args: dialog }]);
    expect(host.calls).toEqual([]);
    expect(onImported).not.toHaveBeenCalled();
    expect(screen.queryByRole('status')).toBeNull();
    expect(button(name).disabled).toBe(false);
  });

  it('passes an empty choice of files over as a cancel, and shows a failing dialog as an error', async () => {
    const { host } = renderCard([ok([]), fail('The dialog could not be opened.')]);
    await click(FILES);
    expect(host.calls).toEqual([]);
    await click(ZIP);
    expect(screen.getByRole('alert').textContent).toBe('The dialog could not be opened.');
  });
});

describe('an import', () => {
  it('disables the buttons and shows its progress while it runs, then the summary line', async () => {
    const { host, onImported } = renderCard([ok(['/runs/a.fit', '/runs/b.gpx'])]);
    host.hold('import_activity_items');
    await click(FILES);
    expect(screen.getByRole('status').textContent).toBe('Importing 2 / 2');
    expect(screen.getByRole('progressbar', { name: 'Import progress' }).getAttribute('value')).toBe('2');
    expect([ZIP, FOLDER, FILES].map((n) => button(n).disabled)).toEqual([true, true, true]);
    expect(onImported).not.toHaveBeenCalled();
    await act(async () => host.release('import_activity_items'));
    expect(screen.getByRole('status').textContent).toBe('1 read, 1 unreadable');
    expect(screen.queryByRole('progressbar')).toBeNull();
    expect([ZIP, FOLDER, FILES].map((n) => button(n).disabled)).toEqual([false, false, false]);
    expect(onImported).toHaveBeenCalledTimes(1);
  });

  it.each([
    { case: 'the CSV check (its own error)', fails: 'csv', shown: `Error: ${CSV_CHECK}` },
    { case: 'an unreadable export (the command text)', fails: 'read_strava_export', shown: 'not a zip file: bad' },
    { case: 'a failing first batch', fails: 'import_activity_items', shown: 'database is locked' },
  ])('shows $case in the error style, clears the last summary and reloads nothing', async ({ fails, shown }) => {
    const { host, onImported } = renderCard([ok('/e.zip'), ok('/e.zip')]);
    await click(ZIP);
    expect(screen.getByRole('status').textContent).toBe('1 read, 0 unreadable');
    if (fails === 'csv') host.answer('read_strava_export', () => ok({ csv: 'not strava', files: [] }));
    if (fails === 'read_strava_export') host.failNext('read_strava_export', shown);
    if (fails === 'import_activity_items') host.failNext('import_activity_items', shown);
    await click(ZIP);
    const alert = screen.getByRole('alert');
    expect(alert.textContent).toBe(shown);
    expect(alert.className).toContain('tone-critical');
    expect(screen.queryByRole('status')).toBeNull();
    expect(onImported).toHaveBeenCalledTimes(1);
  });

  it('reloads after a failing batch when an earlier batch was stored', async () => {
    const { host, onImported } = renderCard([ok(Array.from({ length: 101 }, (_, i) => `/r/${i}.fit`))]);
    let batch = 0;
    host.answer('import_activity_items', ({ items }) =>
      ++batch === 2
        ? fail('disk full')
        : ok({ read: items.length, inserted: items.length, updated: 0, duplicates: 0, files: 0, errors: [], totalInDb: 100 }),
    );
    await click(FILES);
    expect(screen.getByRole('alert').textContent).toBe('disk full');
    expect(onImported).toHaveBeenCalledTimes(1);
  });
});

describe('the card', () => {
  it('offers the older formats only with a snapshot callback', async () => {
    const snapshot = vi.fn();
    renderCard([], { snapshot });
    const older = screen.getByText('Older formats').closest('details')!;
    await userEvent.setup().click(within(older).getByRole('button', { name: 'import it' }));
    expect(snapshot).toHaveBeenCalledTimes(1);
    cleanup();
    renderCard([]);
    expect(screen.queryByText('Older formats')).toBeNull();
  });

  it('has its title only in the full form', () => {
    renderCard([]);
    expect(screen.getByRole('heading', { name: 'Activities from files' })).toBeTruthy();
    cleanup();
    renderCard([], { compact: true });
    expect(screen.queryByRole('heading')).toBeNull();
    expect(screen.getByRole('region', { name: 'Activities from files' }).className).toContain('import-card-compact');
  });
});
