import { afterEach, describe, expect, it, vi } from 'vitest';
import { fail, ok, type ShownReleaseEntry } from '../bridge';
import { fakeBridge, type StoredData } from '../testing/fake_bridge';
import { createShellActions } from './actions';
import { createShellStore } from './state';
import { createWorkspace } from './workspace';

// Stand-ins for the core's release-notes functions: they echo what they were given,
// so a test sees the arguments the shell chose. The rules themselves are checked in
// the core's case tables.
const entry = (version: string, text: string): ShownReleaseEntry => ({
  version,
  date: '2026-12-14',
  dateLabel: '14 Dec 2026',
  items: [[{ text, bold: false }]],
});
const releaseCore = {
  startupReleaseNotes: (a: { running: string; lastSeen?: string | null; setUp: boolean }) =>
    ok(a.lastSeen === a.running ? [] : [entry(a.running, `since ${a.lastSeen ?? 'nothing'}, set up ${a.setUp}`)]),
  updateReleaseNotes: (a: { notes?: string | null; running: string; version: string }) =>
    ok(a.notes ? [entry(a.version, `${a.notes} above ${a.running}`)] : []),
  updateDownloadStatus: (a: { received: number; total?: number | null }) =>
    ok(a.total ? `Downloading ${Math.round((a.received / a.total) * 100)} %` : 'Downloading…'),
};

function shellWith(data: Partial<StoredData> = {}) {
  const fake = fakeBridge(data, releaseCore);
  const store = createShellStore();
  const actions = createShellActions(fake.bridge, store, createWorkspace(fake.bridge.core));
  return { ...fake, store, actions, updates: () => store.getState().updates };
}

const OFFER = { version: '0.11.0', notes: '## 0.11.0 · 2027-01-10\n- Faster' };

afterEach(() => {
  vi.useRealTimers();
});

describe('the update check at start', () => {
  it.each([
    ['missing', {}, 1],
    ['"1"', { update_check_on_start: '1' }, 1],
    ['"0"', { update_check_on_start: '0' }, 0],
  ])('with update_check_on_start %s checks %i time(s)', async (_label, settings, checks) => {
    const s = shellWith({ settings });
    s.platform.updates.offer = ok(OFFER);
    await s.actions.startBackgroundTasks();
    expect(s.platform.updates.checks).toBe(checks);
    expect(s.updates().banner).toBe(checks === 1);
  });

  it('offers the update in the banner with its notes above the running version', async () => {
    const s = shellWith();
    s.platform.updates.offer = ok(OFFER);
    await s.actions.startBackgroundTasks();
    expect(s.updates()).toMatchObject({
      banner: true,
      offer: OFFER,
      check: { kind: 'available' },
      offerEntries: [entry('0.11.0', `${OFFER.notes} above 0.10.6`)],
    });
    s.actions.dismissUpdate();
    expect(s.updates().banner).toBe(false);
    // The Updates card still knows the offer.
    expect(s.updates().offer).toEqual(OFFER);
  });

  it('keeps a failed start-up check quiet, while a manual check shows its failure', async () => {
    const s = shellWith();
    s.platform.updates.offer = fail('The update manifest is not signed by Tarvolen.');
    await s.actions.startBackgroundTasks();
    expect(s.updates().check).toEqual({ kind: 'idle' });
    expect(s.store.getState().ui.error).toBeNull();

    await s.actions.checkForUpdate();
    expect(s.updates().check).toEqual({ kind: 'failed', error: 'The update manifest is not signed by Tarvolen.' });
    expect(s.updates().banner).toBe(false);
  });

  it('a manual check that finds nothing says so and shows no banner', async () => {
    const s = shellWith();
    await s.actions.checkForUpdate();
    expect(s.updates()).toMatchObject({ check: { kind: 'upToDate' }, offer: null, banner: false });
  });
});

describe('release notes after start-up', () => {
  it('shows the entries since the last seen version, stores the running version, and hides them on ×', async () => {
    const s = shellWith({ settings: { last_seen_version: '0.10.5', onboarded: '1' } });
    await s.actions.startBackgroundTasks();
    expect(s.core.asked.find(([fn]) => fn === 'startupReleaseNotes')?.[1]).toMatchObject({
      running: '0.10.6',
      lastSeen: '0.10.5',
      setUp: true,
    });
    expect(s.updates().releaseNotes).toEqual([entry('0.10.6', 'since 0.10.5, set up true')]);
    expect(s.host.stored.settings.last_seen_version).toBe('0.10.6');

    expect(await s.actions.dismissReleaseNotes()).toEqual(ok(null));
    expect(s.updates().releaseNotes).toEqual([]);
    // Already stored: nothing written twice.
    expect(s.host.argsOf('set_setting')).toEqual([{ key: 'last_seen_version', value: '0.10.6' }]);
  });

  it.each([
    ['a seeded plan', { plan_seeded: '1' }, true],
    ['finished set-up', { onboarded: '1' }, true],
    ['set-up asked again', { onboarded: 'again' }, false],
    ['a new user', {}, false],
  ])('with no last seen version, %s counts as set up: %s', async (_label, settings, setUp) => {
    const s = shellWith({ settings });
    await s.actions.startBackgroundTasks();
    expect(s.core.asked.find(([fn]) => fn === 'startupReleaseNotes')?.[1]).toMatchObject({ lastSeen: null, setUp });
  });

  it('stores the version on dismiss when the write at start failed', async () => {
    const s = shellWith({ settings: { last_seen_version: '0.10.5' } });
    s.host.failNext('set_setting', 'database is locked');
    await s.actions.startBackgroundTasks();
    expect(s.host.stored.settings.last_seen_version).toBe('0.10.5');
    await s.actions.reload();
    await s.actions.dismissReleaseNotes();
    expect(s.host.stored.settings.last_seen_version).toBe('0.10.6');
  });

  it('shows nothing and writes nothing when the version was seen already', async () => {
    const s = shellWith({ settings: { last_seen_version: '0.10.6', onboarded: '1' } });
    await s.actions.startBackgroundTasks();
    expect(s.updates().releaseNotes).toEqual([]);
    expect(s.host.argsOf('set_setting')).toEqual([]);
  });
});

describe('installing an update', () => {
  async function offered() {
    const s = shellWith();
    s.platform.updates.offer = ok(OFFER);
    await s.actions.checkForUpdate();
    return s;
  }

  it('polls the progress every 250 ms while it installs, then restarts', async () => {
    vi.useFakeTimers();
    const s = await offered();
    s.platform.updates.holdInstall = true;
    s.platform.updates.progress = [null, { received: 250, total: 1000 }, { received: 512, total: 1024 }];
    const installing = s.actions.installUpdate();
    expect(s.updates().downloading).toBe('Downloading…');
    await vi.advanceTimersByTimeAsync(250);
    expect(s.updates().downloading).toBe('Downloading…');
    await vi.advanceTimersByTimeAsync(250);
    expect(s.updates().downloading).toBe('Downloading 25 %');
    await vi.advanceTimersByTimeAsync(250);
    expect(s.updates().downloading).toBe('Downloading 50 %');
    expect(s.platform.updates.polls).toBe(3);
    expect(s.platform.updates.restarts).toBe(0);

    s.platform.updates.finishInstall();
    expect(await installing).toEqual(ok(null));
    expect(s.platform.updates.installs).toEqual(['0.11.0']);
    expect(s.platform.updates.restarts).toBe(1);
    await vi.advanceTimersByTimeAsync(1000);
    expect(s.platform.updates.polls).toBe(3);
  });

  it('shows a failed install, installs nothing, and brings the buttons back', async () => {
    const s = await offered();
    s.platform.updates.install = fail("The update package's signature does not match; nothing was installed.");
    const result = await s.actions.installUpdate();
    expect(result.ok).toBe(false);
    expect(s.updates()).toMatchObject({
      downloading: null,
      installError: "The update package's signature does not match; nothing was installed.",
    });
    expect(s.platform.updates.restarts).toBe(0);

    // A second try clears the error while it runs.
    s.platform.updates.install = ok(null);
    expect(await s.actions.installUpdate()).toEqual(ok(null));
    expect(s.updates().installError).toBeNull();
    expect(s.platform.updates.restarts).toBe(1);
  });

  it('refuses a second install while one runs, and an install with nothing offered', async () => {
    const s = await offered();
    s.platform.updates.holdInstall = true;
    const first = s.actions.installUpdate();
    expect((await s.actions.installUpdate()).ok).toBe(false);
    s.platform.updates.finishInstall();
    await first;
    expect(s.platform.updates.installs).toEqual(['0.11.0']);

    expect((await shellWith().actions.installUpdate()).ok).toBe(false);
  });
});
