import { describe, expect, it } from 'vitest';
import { fail, ok, type SnapshotReport, type SyncReport } from '../bridge';
import { activityRow, block, emptyPlan, fakeBridge, type StoredData } from '../testing/fake_bridge';
import { ADD_GARMIN_KEY, createShellActions } from './actions';
import { snapshotReportText, syncReportText } from './reports';
import { createShellStore } from './state';
import { createWorkspace } from './workspace';

function shellWith(
  data: Partial<StoredData> = {},
  core: Parameters<typeof fakeBridge>[1] = {},
  dialogs: Parameters<typeof fakeBridge>[2] = [],
) {
  const fake = fakeBridge(data, core, dialogs);
  const store = createShellStore();
  const actions = createShellActions(fake.bridge, store, createWorkspace(fake.bridge.core));
  return { ...fake, store, actions, state: () => store.getState() };
}

const blockNames = (s: ReturnType<typeof shellWith>) => s.state().plan.plan?.blocks.map((b) => b.name);

describe('loading', () => {
  it('runs the settings step first, then loads everything in parallel and keeps tests by date', async () => {
    const s = shellWith({
      tests: [
        { id: 't2', date: '2026-10-01', distanceM: 5000, durationS: 1200 },
        { id: 't1', date: '2026-09-01', distanceM: 5000, durationS: 1250 },
      ],
      weekEdits: [{ weekStart: '2026-11-02', sessions: {}, added: [] }],
      activities: [activityRow('garmin:1', '2026-03-02T07:00:00')],
    });
    expect(await s.actions.reload()).toEqual(ok(null));
    expect(s.host.names().slice(0, 1)).toEqual(['get_settings']);
    expect(new Set(s.host.names().slice(1))).toEqual(
      new Set([
        'list_activities',
        'get_settings',
        'get_plan',
        'list_week_edits',
        'list_fitness_tests',
        'list_ignored_findings',
        'list_health',
      ]),
    );
    expect(s.host.argsOf('list_health')).toEqual([{ from: '2024-11-12' }]);
    expect(s.state().plan.tests.map((t) => t.id)).toEqual(['t1', 't2']);
    expect(Object.keys(s.state().edits.weekEdits)).toEqual(['2026-11-02']);
    expect(s.state().derived.activitySpan).toEqual({
      count: 1,
      firstDate: '2 Mar 2026',
      lastDate: '2 Mar 2026',
      fromGarmin: true,
    });
  });

  it('treats a failed health read as no health days, but any other failure as a failed load', async () => {
    const s = shellWith({ plan: { ...emptyPlan(), blocks: [block('b1', 'Base')] } });
    s.host.failNext('list_health', 'no such table: daily_health');
    expect((await s.actions.reload()).ok).toBe(true);
    expect(s.state().ui.error).toBeNull();

    s.host.stored.plan.blocks = [];
    s.host.failNext('list_week_edits', 'stored week edits of 2026-11-02 cannot be read: not valid JSON');
    expect(await s.actions.reload()).toEqual(fail('stored week edits of 2026-11-02 cannot be read: not valid JSON'));
    expect(s.state().ui.error).toBe('stored week edits of 2026-11-02 cannot be read: not valid JSON');
    // The previous data stays.
    expect(blockNames(s)).toEqual(['Base']);
  });
});

describe('plan changes', () => {
  it('shows a change at once, stores it, and records it for undo', async () => {
    const s = shellWith();
    await s.actions.reload();
    s.host.hold('upsert_block');
    const saving = s.actions.saveBlock(block('b1', 'Base'));
    expect(blockNames(s)).toEqual(['Base']);
    expect(s.state().history.undo).toEqual({ text: 'Undo (1)', tooltip: 'Undo: change 1 (Ctrl+Z)', enabled: true });
    s.host.release('upsert_block');
    expect(await saving).toEqual(ok(null));
    expect(s.host.stored.plan.blocks.map((b) => b.name)).toEqual(['Base']);
  });

  it('records nothing and issues nothing for a change that changes nothing', async () => {
    const s = shellWith({ plan: { ...emptyPlan(), blocks: [block('b1', 'Base')] } });
    await s.actions.reload();
    expect(await s.actions.saveBlock(block('b1', 'Base'))).toEqual(ok(null));
    expect(s.host.names()).not.toContain('upsert_block');
    expect(s.state().history.undo.enabled).toBe(false);
  });

  it('on a failed command shows "Could not …" with the host text and reloads the stored plan', async () => {
    const s = shellWith({ plan: { ...emptyPlan(), blocks: [block('b1', 'Base')] } });
    await s.actions.reload();
    s.host.failNext('upsert_block', 'database or disk is full');
    const loadsBefore = s.host.argsOf('get_plan').length;

    const result = await s.actions.saveBlock({ ...block('b1', 'Base'), name: 'Base build' });
    expect(result).toEqual(fail('Could not save “Base build”: database or disk is full'));
    expect(s.state().ui.error).toBe('Could not save “Base build”: database or disk is full');
    expect(s.host.argsOf('get_plan').length).toBe(loadsBefore + 1);
    expect(blockNames(s)).toEqual(['Base']);
  });

  it('shows a change the core refuses and loads everything again', async () => {
    const s = shellWith({}, { recordChange: () => fail('the core failed in recordChange: unreachable') });
    await s.actions.reload();
    const loadsBefore = s.host.argsOf('get_plan').length;
    expect(await s.actions.saveBlock(block('b1', 'Base'))).toEqual(fail('the core failed in recordChange: unreachable'));
    expect(s.state().ui.error).toBe('the core failed in recordChange: unreachable');
    expect(s.host.argsOf('get_plan').length).toBe(loadsBefore + 1);
    expect(s.host.names()).not.toContain('upsert_block');
  });

  it('undoes the newest change with its inverse command, after the change itself', async () => {
    const s = shellWith();
    await s.actions.reload();
    s.host.hold('upsert_block');
    const saving = s.actions.saveBlock(block('b1', 'Base'));
    const undoing = s.actions.undo();
    expect(blockNames(s)).toEqual([]);
    expect(s.state().history.undo.enabled).toBe(false);
    s.host.release('upsert_block');
    await Promise.all([saving, undoing]);
    expect(s.host.names().filter((n) => n.endsWith('_block'))).toEqual(['upsert_block', 'delete_block']);
    expect(s.host.stored.plan.blocks).toEqual([]);

    // With nothing left, undo does nothing.
    expect(await s.actions.undo()).toEqual(ok(null));
    expect(s.host.names().filter((n) => n.endsWith('_block')).length).toBe(2);
  });

  it('ignores a finding at once and reports a failed write as "Could not update the finding"', async () => {
    const s = shellWith({ ignored: ['acwr:2026-11-02'] });
    await s.actions.reload();
    await s.actions.setFindingIgnored('hard-after-hard:x', true);
    expect(s.state().plan.ignoredFindings).toEqual(['acwr:2026-11-02', 'hard-after-hard:x']);

    s.host.failNext('set_finding_ignored', 'database is locked');
    await s.actions.setFindingIgnored('acwr:2026-11-02', false);
    expect(s.state().ui.error).toBe('Could not update the finding: database is locked');
    expect(s.state().plan.ignoredFindings).toEqual(['acwr:2026-11-02', 'hard-after-hard:x']);
  });
});

// Lets pending promises run until `done` holds.
async function until(done: () => boolean) {
  for (let i = 0; i < 100 && !done(); i++) await new Promise((resolve) => setTimeout(resolve, 0));
  expect(done()).toBe(true);
}

describe('settings and overlapping loads', () => {
  const strength = (s: ReturnType<typeof shellWith>) => s.state().settings.values?.gym_per_week;

  it.each([
    ['the start-up step', 0],
    ['the main read', 1],
  ])('keeps a newer choice over an older value that %s of a reload read', async (_read, skip) => {
    const s = shellWith({ settings: { onboarded: '1', gym_per_week: '2' } });
    await s.actions.reload();
    // "None" is saved and reloaded; the reload's read answers after "1" is chosen.
    await s.actions.saveSetting('gym_per_week', '0', 'save the strength sessions');
    const reads = s.host.argsOf('get_settings').length;
    s.host.holdAnswers('get_settings', { skip, count: 1 });
    const reload = s.actions.reload();
    await until(() => s.host.argsOf('get_settings').length === reads + 1 + skip);
    await s.actions.saveSetting('gym_per_week', '1', 'save the strength sessions');
    // Every value shown from here on, not only the last.
    const shown: (string | undefined)[] = [];
    const unsubscribe = s.store.subscribe(() => shown.push(strength(s)));
    s.host.release('get_settings');
    expect(await reload).toEqual(ok(null));
    unsubscribe();
    expect(new Set(shown)).toEqual(new Set(['1']));
    expect(s.host.stored.settings.gym_per_week).toBe('1');

    // Once a read has seen the choice, a value stored elsewhere shows again.
    await s.actions.reload();
    s.host.stored.settings.gym_per_week = '3';
    await s.actions.reload();
    expect(strength(s)).toBe('3');
  });

  it('shows the stored value again when the write fails', async () => {
    const s = shellWith({ settings: { onboarded: '1', gym_per_week: '2' } });
    await s.actions.reload();
    s.host.failNext('set_setting', 'database is locked');
    const saved = await s.actions.saveSetting('gym_per_week', '4', 'save the strength sessions');
    expect(saved).toEqual(fail('Could not save the strength sessions: database is locked'));
    expect(strength(s)).toBe('2');
  });

  it('shows nothing of a load that lands after a load begun later', async () => {
    const s = shellWith({ plan: { ...emptyPlan(), blocks: [block('b1', 'Base')] } });
    await s.actions.reload();
    s.host.holdAnswers('get_plan', { count: 1 });
    const older = s.actions.reload();
    await until(() => s.host.argsOf('get_plan').length === 2);
    s.host.stored.plan.blocks = [block('b2', 'Build')];
    expect(await s.actions.reload()).toEqual(ok(null));
    expect(blockNames(s)).toEqual(['Build']);
    s.host.release('get_plan');
    expect(await older).toEqual(ok(null));
    expect(blockNames(s)).toEqual(['Build']);
  });
});

describe('navigation actions', () => {
  it('opens a week on its Monday and a block in the Macro plan; the sidebar clears the block', () => {
    const s = shellWith();
    s.actions.openWeek('2026-11-05');
    expect(s.state().ui).toMatchObject({ view: 'week', shownWeek: '2026-11-02' });
    s.actions.openBlock('b7');
    expect(s.state().ui).toMatchObject({ view: 'macro', macroBlock: 'b7' });
    s.actions.navigate('macro');
    expect(s.state().ui.macroBlock).toBeNull();
  });

  it.each([
    ['asked to run again', { onboarded: 'again', plan_seeded: '1' }, 'setup'],
    ['never set up, nothing seeded', {}, 'setup'],
    ['set up', { onboarded: '1' }, 'standing'],
    ['a seeded plan', { plan_seeded: '1' }, 'standing'],
  ])('first load, %s: opens %s', async (_name, settings, view) => {
    const s = shellWith({ settings });
    await s.actions.reload();
    expect(s.state().ui.view).toBe(view);
    // Only the first load decides.
    s.actions.navigate('season');
    await s.actions.reload();
    expect(s.state().ui.view).toBe('season');
  });
});

const report: SyncReport = {
  fetched: 12,
  inserted: 3,
  updated: 9,
  stravaMerged: 0,
  totalInDb: 240,
  healthDays: 0,
};

describe('Garmin sync', () => {
  it('reports, reloads, then fetches up to 25 files, whose failure stays silent', async () => {
    const s = shellWith({ garmin: { hasKey: true, syncOnStart: true } });
    s.host.answer('garmin_sync', () => ok(report));
    s.host.failNext('garmin_fetch_files', 'Could not reach Garmin: timeout');
    await s.actions.syncFromTopBar();
    const names = s.host.names();
    expect(names.slice(0, 2)).toEqual(['garmin_status', 'garmin_sync']);
    expect(names.indexOf('get_plan')).toBeGreaterThan(1);
    expect(names.at(-1)).toBe('garmin_fetch_files');
    expect(s.host.argsOf('garmin_sync')[0]).toMatchObject({ full: false });
    expect(s.host.argsOf('garmin_fetch_files')[0]).toMatchObject({ max: 25 });
    expect(s.state().ui).toMatchObject({
      info: 'Garmin: 12 activities checked, 3 new, 9 updated. 240 in total.',
      error: null,
      syncing: false,
    });
  });

  it('is flagged as syncing while it runs', async () => {
    const s = shellWith({ garmin: { hasKey: true, syncOnStart: true } });
    s.host.answer('garmin_sync', () => ok(report));
    s.host.hold('garmin_sync');
    const syncing = s.actions.syncGarmin({ full: true });
    await Promise.resolve();
    expect(s.state().ui.syncing).toBe(true);
    s.host.release('garmin_sync');
    await syncing;
    expect(s.state().ui.syncing).toBe(false);
  });

  it('without a key opens Settings with the message and does not sync', async () => {
    const s = shellWith();
    await s.actions.syncFromTopBar();
    expect(s.host.names()).toEqual(['garmin_status']);
    expect(s.state().ui).toMatchObject({ view: 'settings', info: ADD_GARMIN_KEY });
  });

  it('shows a failing key as "Garmin sync: " and the host text', async () => {
    const s = shellWith({ garmin: { hasKey: true, syncOnStart: true } });
    s.host.failNext('garmin_sync', 'Garmin refused the key: it is incorrect, expired or revoked.');
    await s.actions.syncFromTopBar();
    expect(s.state().ui.error).toBe('Garmin sync: Garmin refused the key: it is incorrect, expired or revoked.');
    expect(s.host.names()).not.toContain('garmin_fetch_files');
  });

  it.each([
    ['no key', { hasKey: false, syncOnStart: true }, {}, []],
    ['sync on start off', { hasKey: true, syncOnStart: false }, {}, []],
    ['a key, never fully synced', { hasKey: true, syncOnStart: true }, {}, [{ full: true }]],
    ['a key, fully synced before', { hasKey: true, syncOnStart: true }, { garmin_full_sync: '2026-10-01' }, [{ full: false }]],
  ])('on start with %s syncs %j', async (_name, garmin, settings, syncs) => {
    const s = shellWith({ garmin, settings: { onboarded: '1', ...settings } });
    s.host.answer('garmin_sync', () => ok(report));
    await s.actions.startBackgroundTasks();
    expect(s.host.argsOf('garmin_sync').map((a) => ({ full: (a as { full: boolean }).full }))).toEqual(syncs);
    expect(s.state().ui.error).toBeNull();
  });

  it('on start shows no error when the key has gone, but does show other failures', async () => {
    const s = shellWith({ garmin: { hasKey: true, syncOnStart: true } });
    s.host.failNext('garmin_sync', 'No Garmin key yet: add it in Settings.');
    await s.actions.startBackgroundTasks();
    expect(s.state().ui.error).toBeNull();

    s.host.failNext('garmin_sync', 'Could not reach Garmin: Could not resolve host');
    await s.actions.startBackgroundTasks();
    expect(s.state().ui.error).toBe('Garmin sync: Could not reach Garmin: Could not resolve host');
  });
});

describe('Strava snapshot import', () => {
  const snapshot: SnapshotReport = { read: 10, inserted: 7, updated: 1, invalid: 2, errors: [], total_in_db: 50 };

  it('asks for one JSON Lines file, imports it, reports and reloads', async () => {
    const s = shellWith({}, {}, [ok('/home/runner/strava.jsonl')]);
    s.host.answer('import_strava_snapshot', () => ok(snapshot));
    await s.actions.importSnapshot();
    expect(s.platform.opened[0]).toEqual({
      op: 'openDialog',
      args: {
        mode: 'file',
        title: 'Import Strava snapshot',
        filters: [{ name: 'Strava snapshot (JSON Lines)', extensions: ['jsonl'] }],
      },
    });
    expect(s.host.argsOf('import_strava_snapshot')).toEqual([{ path: '/home/runner/strava.jsonl' }]);
    expect(s.state().ui.info).toBe('Imported 10 activities: 7 new, 1 updated, 2 invalid lines skipped. 50 in total.');
    expect(s.host.names()).toContain('list_activities');
  });

  it('does nothing when the dialog is cancelled and shows the host text on failure', async () => {
    const s = shellWith({}, {}, [ok(null), ok('/home/runner/a.jsonl')]);
    expect(await s.actions.importSnapshot()).toEqual(ok(null));
    expect(s.host.names()).toEqual([]);
    await s.actions.importSnapshot();
    expect(s.state().ui.error).toBe('import_strava_snapshot is not available in this version yet');
  });
});

describe('report lines', () => {
  it.each([
    [report, 'Garmin: 12 activities checked, 3 new, 9 updated. 240 in total.'],
    [
      { ...report, stravaMerged: 2, healthDays: 14 },
      'Garmin: 12 activities checked, 3 new, 9 updated, 2 Strava activities merged with their Garmin twin. ' +
        '240 in total. Health data: 14 days.',
    ],
    [
      { ...report, healthError: 'Garmin answered HTTP 500 Internal Server Error for /hrv' },
      'Garmin: 12 activities checked, 3 new, 9 updated. 240 in total. ' +
        'Health data could not be fetched: Garmin answered HTTP 500 Internal Server Error for /hrv',
    ],
  ])('sync %#', (r, text) => {
    expect(syncReportText(r)).toBe(text);
  });

  it.each([
    [{ read: 3, inserted: 3, updated: 0, invalid: 0, errors: [], total_in_db: 3 }, 'Imported 3 activities: 3 new, 0 updated. 3 in total.'],
    [{ read: 4, inserted: 0, updated: 3, invalid: 1, errors: ['line 2: x'], total_in_db: 9 }, 'Imported 4 activities: 0 new, 3 updated, 1 invalid lines skipped. 9 in total.'],
  ])('snapshot %#', (r, text) => {
    expect(snapshotReportText(r)).toBe(text);
  });
});

describe('share files', () => {
  it.each([
    ['plan', '/home/coach/athlete-plan', '/home/coach/athlete-plan.tarvolen', 'Save the plan file', 'Tarvolen plan'],
    ['plan', '/home/coach/half.tarvolen', '/home/coach/half.tarvolen', 'Save the plan file', 'Tarvolen plan'],
    // Only the exact lower-case suffix counts as present.
    ['progress', '/home/me/MY.TARVOLEN', '/home/me/MY.TARVOLEN.tarvolen', 'Save the progress file', 'Tarvolen progress'],
  ] as const)('saves a %s file chosen as %s to %s', async (kind, chosen, written, title, filter) => {
    const s = shellWith({}, {}, [ok(chosen)]);
    s.host.answer('write_share_file', () => ok(null));
    expect(await s.actions.saveShareFile(kind, '{"kind": "x"}', 'Half-plan.tarvolen')).toEqual(ok(written));
    expect(s.platform.opened[0]).toEqual({
      op: 'saveDialog',
      args: { title, defaultName: 'Half-plan.tarvolen', filters: [{ name: filter, extensions: ['tarvolen'] }] },
    });
    expect(s.host.argsOf('write_share_file')).toEqual([{ path: written, contents: '{"kind": "x"}' }]);
  });

  it('writes nothing when the save dialog is cancelled, and answers a failed write without the banner', async () => {
    const s = shellWith({}, {}, [ok(null), ok('/readonly/plan.tarvolen')]);
    expect(await s.actions.saveShareFile('plan', 'text', 'plan.tarvolen')).toEqual(ok(null));
    expect(s.host.names()).toEqual([]);
    s.host.failNext('write_share_file', 'Cannot write /readonly/plan.tarvolen: Permission denied');
    expect(await s.actions.saveShareFile('plan', 'text', 'plan.tarvolen')).toEqual(
      fail('Cannot write /readonly/plan.tarvolen: Permission denied'),
    );
    expect(s.state().ui.error).toBeNull();
  });

  it('opens one .tarvolen file and answers its text, null when cancelled, or the read failure', async () => {
    const s = shellWith({}, {}, [ok('/home/me/from-coach.tarvolen'), ok(null), ok('/home/me/big.tarvolen')]);
    s.host.answer('read_share_file', ({ path }) => ok(`text of ${path}`));
    expect(await s.actions.openShareFile()).toEqual(ok('text of /home/me/from-coach.tarvolen'));
    expect(s.platform.opened[0]).toEqual({
      op: 'openDialog',
      args: { mode: 'file', title: 'Open a plan file', filters: [{ name: 'Tarvolen plan', extensions: ['tarvolen'] }] },
    });
    expect(await s.actions.openShareFile()).toEqual(ok(null));
    s.host.failNext('read_share_file', 'This file is too large to be a Tarvolen plan or progress file.');
    expect(await s.actions.openShareFile()).toEqual(
      fail('This file is too large to be a Tarvolen plan or progress file.'),
    );
    expect(s.host.argsOf('read_share_file')).toEqual([{ path: '/home/me/from-coach.tarvolen' }, { path: '/home/me/big.tarvolen' }]);
    expect(s.state().ui.error).toBeNull();
  });
});
