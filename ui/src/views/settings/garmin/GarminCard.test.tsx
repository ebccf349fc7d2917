import { act, cleanup, render, screen } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { useSyncExternalStore } from 'react';
import { afterEach, describe, expect, it } from 'vitest';
import { fail, ok } from '../../../bridge';
import { createShellParts, type ShellParts } from '../../../shell/Shell';
import { fakeBridge, type StoredData } from '../../../testing/fake_bridge';
import { GarminCard } from './GarminCard';

afterEach(cleanup);

function Mounted({ parts }: { parts: ShellParts }) {
  const state = useSyncExternalStore(parts.store.subscribe, parts.store.getState);
  return <GarminCard state={state} actions={parts.actions} workspace={parts.workspace} today="2026-03-10" />;
}

// The card over a fake host with a key stored and 10 of 40 files in the store.
async function renderCard(data: Partial<StoredData> = {}) {
  const fake = fakeBridge({ garmin: { hasKey: true, syncOnStart: true }, ...data });
  fake.host.answer('garmin_files_status', () => ok({ have: 10, total: 40, unavailable: 2 }));
  fake.host.answer('garmin_clear_key', () => ok(null));
  const parts = createShellParts(fake.bridge);
  await act(async () => {
    render(<Mounted parts={parts} />);
  });
  return { ...fake, parts };
}

const statusLine = () => document.querySelector('.garmin-status')?.textContent;
const messages = () => [...document.querySelectorAll('.garmin-message')].map((m) => m.textContent);

describe('the Garmin Connect card', () => {
  it('shows a status it could not load as its error, the status still unknown', async () => {
    const fake = fakeBridge();
    fake.host.failNext('garmin_status', 'database is locked');
    const parts = createShellParts(fake.bridge);
    await act(async () => {
      render(<Mounted parts={parts} />);
    });
    expect(statusLine()).toBe('…');
    expect(messages()).toEqual(['database is locked']);
    expect(screen.queryByRole('button', { name: 'Remove key' })).toBeNull();
  });

  it('writes the last sync as day, short month and year, and counts the files', async () => {
    await renderCard({ settings: { onboarded: '1', garmin_last_sync: '2026-03-02' } });
    expect(statusLine()).toBe('Key saved. Last sync: 2 Mar 2026.');
    expect(document.querySelector('.garmin-files-line')?.textContent).toBe(
      'Activity files (last 24 months of runs and rides, for heart-rate and pace detail): 10 of 40 · 2 not available on Garmin (no original file)',
    );
    expect(screen.getByRole('button', { name: 'Download 30 files' })).toBeTruthy();
  });

  it('says nothing when removing the key or changing sync on start fails', async () => {
    const s = await renderCard();
    const user = userEvent.setup();
    s.host.failNext('garmin_clear_key', 'permission denied');
    await user.click(screen.getByRole('button', { name: 'Remove key' }));
    s.host.failNext('set_setting', 'disk I/O error');
    const box = screen.getByRole('checkbox', { name: 'Sync the last 14 days when Tarvolen starts' });
    await user.click(box);
    expect(messages().filter(Boolean)).toEqual([]);
    expect(s.parts.store.getState().ui.error).toBeNull();
    // The reload puts back what is stored.
    expect((box as HTMLInputElement).checked).toBe(true);
    expect(statusLine()).toBe('Key saved. Not synced yet.');
  });

  it('follows the shell\'s syncing flag: buttons off while it syncs, the status loaded again after', async () => {
    const s = await renderCard();
    const asked = () => s.host.names().filter((n) => n === 'garmin_status').length;
    const before = asked();
    act(() => s.parts.store.dispatch({ type: 'syncing', syncing: true }));
    expect(screen.getByRole('button', { name: 'Syncing…' }).hasAttribute('disabled')).toBe(true);
    expect(screen.getByRole('button', { name: 'Re-sync full history' }).hasAttribute('disabled')).toBe(true);
    expect(screen.getByRole('button', { name: 'Download 30 files' }).hasAttribute('disabled')).toBe(true);
    s.host.stored.settings.garmin_last_sync = '2026-11-09';
    await act(async () => s.parts.store.dispatch({ type: 'syncing', syncing: false }));
    expect(asked()).toBe(before + 2);
    expect(statusLine()).toBe('Key saved. Last sync: 9 Nov 2026.');
    expect(screen.getByRole('button', { name: 'Sync now' }).hasAttribute('disabled')).toBe(false);
  });

  it('hides the files panel when its status cannot be loaded', async () => {
    const fake = fakeBridge({ garmin: { hasKey: true, syncOnStart: true } });
    fake.host.answer('garmin_files_status', () => fail('invalid date'));
    const parts = createShellParts(fake.bridge);
    await act(async () => {
      render(<Mounted parts={parts} />);
    });
    expect(screen.getByRole('button', { name: 'Sync now' })).toBeTruthy();
    expect(document.querySelector('.garmin-files')).toBeNull();
  });
});
