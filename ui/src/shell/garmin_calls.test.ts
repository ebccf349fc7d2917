import { describe, expect, it } from 'vitest';
import { ok } from '../bridge';
import { fakeBridge } from '../testing/fake_bridge';
import { createShellActions } from './actions';
import { createShellStore } from './state';
import { createWorkspace } from './workspace';

function garminWith() {
  const fake = fakeBridge();
  const store = createShellStore();
  const actions = createShellActions(fake.bridge, store, createWorkspace(fake.bridge.core));
  return { ...fake, store, garmin: actions.garmin };
}

const report = (downloaded: number) => ({ downloaded, remaining: 3, failed: [], unavailable: 0, rateLimited: false });

describe('the Garmin card calls', () => {
  it('writes sync on start as "1" or "0" and keeps the shell\'s settings in step', async () => {
    const s = garminWith();
    expect(await s.garmin.setSyncOnStart(false)).toEqual(ok(null));
    expect(s.host.stored.settings.garmin_sync_on_start).toBe('0');
    expect(s.store.getState().settings.values?.garmin_sync_on_start).toBe('0');
    await s.garmin.setSyncOnStart(true);
    expect(s.host.stored.settings.garmin_sync_on_start).toBe('1');
    expect(s.store.getState().settings.values?.garmin_sync_on_start).toBe('1');
  });

  it('answers a failure without showing it in the error banner', async () => {
    const s = garminWith();
    s.host.failNext('set_setting', 'disk I/O error');
    expect(await s.garmin.setSyncOnStart(true)).toEqual({ ok: false, error: 'disk I/O error' });
    expect(s.store.getState().settings.values).toBeNull();
    s.host.failNext('garmin_set_key', 'Garmin refused the key');
    expect((await s.garmin.saveKey('pk-1')).ok).toBe(false);
    expect(s.store.getState().ui.error).toBeNull();
  });

  it('tells the metrics backlog only about batches that stored files', async () => {
    const s = garminWith();
    s.host.answer('garmin_fetch_files', () => ok(report(0)));
    await s.garmin.fetchFiles('2026-03-10', 25);
    expect(s.store.getState().metrics.filesStored).toBe(0);
    s.host.answer('garmin_fetch_files', () => ok(report(2)));
    await s.garmin.fetchFiles('2026-03-10', 25);
    expect(s.store.getState().metrics.filesStored).toBe(1);
    expect(s.host.argsOf('garmin_fetch_files')).toEqual([
      { today: '2026-03-10', max: 25 },
      { today: '2026-03-10', max: 25 },
    ]);
  });
});
