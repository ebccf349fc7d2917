import { describe, expect, it, vi } from 'vitest';
import { fail, ok, type Activity } from '../bridge';
import { fakeBridge, type StoredData } from '../testing/fake_bridge';
import { createMetricsBacklog, startMetricsBacklog, type PublishedMetrics } from './metrics_backlog';
import { createShellStore, initialShellState } from './state';

const TODAY = '2026-12-14';
// TODAY minus 460 days.
const WINDOW_START = '2025-09-10';

function activity(id: string, startLocal: string, sport = 'run'): Activity {
  return {
    id,
    startLocal,
    sport,
    distanceM: 10000,
    movingTimeS: 3000,
    relativeEffort: null,
    effortSource: null,
    isCommute: false,
    source: null,
  };
}

const stored = (activityId: string, version: number, json: string) => ({ activityId, version, json });
const measured = (file: string) => ({ version: 2, file });

function backlogWith(activities: Activity[], data: Partial<StoredData> = {}, core: Parameters<typeof fakeBridge>[1] = {}) {
  const fake = fakeBridge(data, {
    addDays: ({ date, days }) =>
      date === TODAY && days === -460 ? ok(WINDOW_START) : fail(`unexpected addDays ${date} ${days}`),
    ...core,
  });
  const published: PublishedMetrics[] = [];
  const backlog = createMetricsBacklog({
    bridge: fake.bridge,
    activities: () => activities,
    publish: (metrics) => published.push(metrics),
    today: () => TODAY,
  });
  return { ...fake, backlog, published, reads: () => fake.host.argsOf('read_activity_file').map((a) => (a as { id: string }).id) };
}

// Files named after their activity, as base64 text.
const filesFor = (...ids: string[]) => Object.fromEntries(ids.map((id) => [id, btoa(`file of ${id}`)]));

describe('metrics backlog', () => {
  it('measures the runs of the last 460 days with a file and no current metrics, newest first', async () => {
    const s = backlogWith(
      [
        activity('run-edge', `${WINDOW_START}T06:00:00`),
        activity('run-too-old', '2025-09-09T23:59:59'),
        activity('run-old-version', '2026-10-01T07:00:00'),
        activity('run-newest', '2026-12-12T18:00:00'),
        activity('run-current', '2026-11-01T07:00:00'),
        activity('ride', '2026-12-13T07:00:00', 'ride'),
        activity('run-no-file', '2026-12-13T08:00:00'),
        activity('run-broken', '2026-12-10T07:00:00'),
        activity('run-same-day-earlier', '2026-12-12T06:30:00'),
      ],
      {
        files: filesFor(
          'run-edge',
          'run-too-old',
          'run-old-version',
          'run-newest',
          'run-current',
          'ride',
          'run-broken',
          'run-same-day-earlier',
        ),
        metrics: [
          stored('run-current', 2, '{"version":2,"file":"kept"}'),
          stored('run-old-version', 1, '{"version":1}'),
          stored('run-broken', 2, '{"version":2,'),
          stored('not-loaded', 2, '{"version":2,"file":"other"}'),
        ],
      },
    );
    await s.backlog.run();
    expect(s.reads()).toEqual(['run-newest', 'run-same-day-earlier', 'run-broken', 'run-old-version', 'run-edge']);
    expect(s.host.argsOf('save_activity_metrics')[0]).toEqual({
      activityId: 'run-newest',
      version: 2,
      json: JSON.stringify(measured(btoa('file of run-newest'))),
    });
    // The old and the broken records are replaced.
    expect(s.host.stored.metrics.find((m) => m.activityId === 'run-old-version')?.version).toBe(2);
    expect(s.published).toEqual([
      {
        byId: {
          'run-current': { version: 2, file: 'kept' },
          'not-loaded': { version: 2, file: 'other' },
          'run-newest': measured(btoa('file of run-newest')),
          'run-same-day-earlier': measured(btoa('file of run-same-day-earlier')),
          'run-broken': measured(btoa('file of run-broken')),
          'run-old-version': measured(btoa('file of run-old-version')),
          'run-edge': measured(btoa('file of run-edge')),
        },
        pending: 0,
      },
    ]);
  });

  it.each<[string, (s: ReturnType<typeof backlogWith>) => void]>([
    [
      'a file that cannot be read',
      (s) =>
        s.host.answer('read_activity_file', ({ id }) =>
          id === 'b' ? fail('No file for b yet') : ok(s.host.stored.files[id]),
        ),
    ],
    ['a file that does not decode', (s) => (s.host.stored.files.b = '')],
    ['a file that gives no metrics', (s) => (s.host.stored.files.b = btoa('no metrics'))],
    [
      'metrics that cannot be saved',
      (s) =>
        s.host.answer('save_activity_metrics', (envelope) => {
          if (envelope.activityId === 'b') return fail('database is locked');
          s.host.stored.metrics.push(envelope);
          return ok(null);
        }),
    ],
  ])('skips %s silently and goes on', async (_name, spoil) => {
    const s = backlogWith(
      [activity('a', '2026-12-12T07:00:00'), activity('b', '2026-12-11T07:00:00'), activity('c', '2026-12-10T07:00:00')],
      { files: filesFor('a', 'b', 'c') },
      {
        measureActivityFile: ({ bytes }) => {
          if (bytes === '') return fail('not a FIT, GPX or TCX file');
          const metrics = bytes === btoa('no metrics') ? null : measured(bytes);
          return ok({ summary: null, summaryError: 'no samples', sportType: 'Run', metrics, records: 0, messages: [] });
        },
      },
    );
    spoil(s);
    await s.backlog.run();
    expect(s.reads()).toEqual(['a', 'b', 'c']);
    expect(s.published).toHaveLength(1);
    expect(Object.keys(s.published[0].byId).sort()).toEqual(['a', 'c']);
    expect(s.published[0].pending).toBe(0);
    expect(s.host.stored.metrics.map((m) => m.activityId).sort()).toEqual(['a', 'c']);
  });

  it('publishes after every tenth run and after the last', async () => {
    const ids = Array.from({ length: 23 }, (_, i) => `r${String(i).padStart(2, '0')}`);
    const s = backlogWith(
      ids.map((id, i) => activity(id, `2026-11-${String(30 - i).padStart(2, '0')}T07:00:00`)),
      { files: filesFor(...ids), metrics: [stored('kept', 2, '{"version":2}')] },
    );
    await s.backlog.run();
    expect(s.published.map((p) => [Object.keys(p.byId).length, p.pending])).toEqual([
      [11, 13],
      [21, 3],
      [24, 0],
    ]);
  });

  it('with nothing to read publishes the stored metrics once', async () => {
    const s = backlogWith([activity('a', '2026-12-12T07:00:00')], {
      metrics: [stored('a', 2, '{"version":2,"file":"x"}')],
      files: filesFor('a'),
    });
    await s.backlog.run();
    expect(s.reads()).toEqual([]);
    expect(s.published).toEqual([{ byId: { a: { version: 2, file: 'x' } }, pending: 0 }]);
  });

  it('gives the event loop a turn between runs', async () => {
    const s = backlogWith([activity('a', '2026-12-12T07:00:00'), activity('b', '2026-12-11T07:00:00')], {
      files: filesFor('a', 'b'),
    });
    const events: string[] = [];
    s.host.answer('read_activity_file', ({ id }) => {
      events.push(`read ${id}`);
      // A task queued while a is read runs before b is read.
      if (id === 'a') setTimeout(() => events.push('other task'), 0);
      return ok(s.host.stored.files[id]);
    });
    await s.backlog.run();
    expect(events).toEqual(['read a', 'other task', 'read b']);
  });

  it('stops when disposed, publishing nothing more', async () => {
    const s = backlogWith([activity('a', '2026-12-12T07:00:00'), activity('b', '2026-12-11T07:00:00')], {
      files: filesFor('a', 'b'),
    });
    s.host.hold('read_activity_file');
    const done = s.backlog.run();
    await vi.waitFor(() => expect(s.reads()).toEqual(['a']));
    s.backlog.dispose();
    s.host.release('read_activity_file');
    await done;
    expect(s.reads()).toEqual(['a']);
    expect(s.host.names()).not.toContain('save_activity_metrics');
    expect(s.published).toEqual([]);
    await s.backlog.run();
    expect(s.host.argsOf('list_activity_metrics')).toHaveLength(1);
  });

  it('never runs twice at once; requests made during a run give one more run after it', async () => {
    const s = backlogWith([activity('a', '2026-12-12T07:00:00')], { files: filesFor('a') });
    s.host.hold('list_activity_metrics');
    const first = s.backlog.run();
    const second = s.backlog.run();
    const third = s.backlog.run();
    await Promise.resolve();
    expect(s.host.argsOf('list_activity_metrics')).toHaveLength(1);
    s.host.release('list_activity_metrics');
    await Promise.all([first, second, third]);
    // The second run found the metrics the first one saved.
    expect(s.host.argsOf('list_activity_metrics')).toHaveLength(2);
    expect(s.reads()).toEqual(['a']);
    expect(s.published.map((p) => p.pending)).toEqual([0, 0]);
  });
  it('hands the stored records, then each new one, to the core workspace', async () => {
    const calls: [string, unknown][] = [];
    const s = backlogWith(
      [activity('a', '2026-12-01T07:00:00'), activity('b', '2026-12-02T07:00:00')],
      { files: filesFor('a', 'b'), metrics: [stored('a', 2, '{"version":2,"file":"kept"}')] },
      {
        workspaceSetMetrics: (args) => (calls.push(['set', args]), ok({ revision: 1, used: 1 })),
        workspaceAddMetrics: (args) => (calls.push(['add', args]), ok({ revision: 2, used: true })),
      },
    );
    await s.backlog.run();
    expect(calls).toEqual([
      ['set', { metrics: [stored('a', 2, '{"version":2,"file":"kept"}')] }],
      ['add', { activityId: 'b', version: 2, json: JSON.stringify(measured(btoa('file of b'))) }],
    ]);
  });
});

describe('the shell backlog', () => {
  it('runs when activities are loaded or files are stored, and publishes into its metrics slice', async () => {
    const fake = fakeBridge({ files: filesFor('a') });
    const store = createShellStore();
    const stop = startMetricsBacklog(fake.bridge, store);
    expect(fake.host.names()).toEqual([]);
    store.dispatch({
      type: 'loaded',
      data: {
        settings: {},
        plan: { races: [], goals: [], blocks: [], commute: { kmPerWeek: 0, exceptions: {} } },
        weekEdits: {},
        tests: [],
        ignoredFindings: [],
        activities: [activity('a', '2026-01-01T07:00:00')],
        health: [],
        activitySpan: null,
        undo: initialShellState.history.undo,
      },
    });
    await vi.waitFor(() => expect(store.getState().metrics.pending).toBe(0));
    // Other changes of the state do not start a run.
    store.dispatch({ type: 'showInfo', text: 'hello' });
    expect(fake.host.argsOf('list_activity_metrics')).toHaveLength(1);
    // Files stored by a download (the activities unchanged) start one.
    store.dispatch({ type: 'activityFilesStored' });
    await vi.waitFor(() => expect(fake.host.argsOf('list_activity_metrics')).toHaveLength(2));
    stop();
    // After the stop nothing does.
    store.dispatch({ type: 'activityFilesStored' });
    expect(fake.host.argsOf('list_activity_metrics')).toHaveLength(2);
  });
});
