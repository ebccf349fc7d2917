import type { Activity, Bridge, CoreResult } from '../bridge';
import type { ShellStore } from './state';
import { todayIso } from './today';

// The activity-metrics backlog: every run of the last 460 days whose file is stored
// but whose metrics are not (or are of an older version) is read, measured in the
// core and its metrics saved, newest first, one at a time between turns of the event
// loop. The metrics known so far and the number of runs still to read are published
// for the heart-rate analysis and the views.

export type ActivityMetrics = CoreResult<'computeActivityMetrics'>;

export interface PublishedMetrics {
  // Activity id to its metrics record.
  byId: Record<string, ActivityMetrics>;
  pending: number;
}

const WINDOW_DAYS = 460;
const PUBLISH_EVERY = 10;

export interface MetricsBacklog {
  // Works through the backlog of the activities loaded now. While a run is going
  // no second one starts: the request is kept, and one more run follows the
  // current one (so activities loaded meanwhile are seen). Answers when the runs
  // asked for so far are done.
  run(): Promise<void>;
  // Stops after the file being read now; nothing more is published.
  dispose(): void;
}

export interface BacklogParts {
  bridge: Pick<Bridge, 'host' | 'core'>;
  activities(): Activity[] | null;
  publish(metrics: PublishedMetrics): void;
  today?: () => string;
}

const nextTurn = () => new Promise<void>((resolve) => setTimeout(resolve, 0));

export function createMetricsBacklog({ bridge, activities, publish, today = todayIso }: BacklogParts): MetricsBacklog {
  const { host, core } = bridge;
  let disposed = false;
  let running: Promise<void> | null = null;
  let again = false;

  // Stored metrics of the current version that parse, by activity id.
  function usableStored(envelopes: { activityId: string; version: number; json: string }[]) {
    const byId: Record<string, ActivityMetrics> = {};
    for (const { activityId, version, json } of envelopes) {
      const usable = core.call('usableActivityMetrics', { version, json });
      if (usable.ok && usable.value !== null) byId[activityId] = usable.value;
    }
    return byId;
  }

  // The runs to measure, newest first.
  function backlogOf(loaded: Activity[], withFile: Set<string>, byId: Record<string, ActivityMetrics>) {
    const from = core.call('addDays', { date: today(), days: -WINDOW_DAYS });
    if (!from.ok) return null;
    return loaded
      .filter(
        (a) => a.sport === 'run' && a.startLocal.slice(0, 10) >= from.value && withFile.has(a.id) && !(a.id in byId),
      )
      .sort((a, b) => (a.startLocal < b.startLocal ? 1 : a.startLocal > b.startLocal ? -1 : 0));
  }

  // The metrics of one run, saved; null when any step fails.
  async function measure(id: string): Promise<ActivityMetrics | null> {
    const file = await host.call('read_activity_file', { id });
    if (!file.ok || disposed) return null;
    const measured = core.call('measureActivityFile', { bytes: file.value });
    if (!measured.ok || measured.value.metrics === null) return null;
    const metrics = measured.value.metrics;
    const record = { activityId: id, version: metrics.version, json: JSON.stringify(metrics) };
    const saved = await host.call('save_activity_metrics', record);
    if (!saved.ok) return null;
    // The core's heart-rate analysis takes the new record from here.
    core.call('workspaceAddMetrics', record);
    return metrics;
  }

  async function runOnce(): Promise<void> {
    const loaded = activities();
    if (loaded === null) return;
    const [stored, fileIds] = await Promise.all([
      host.call('list_activity_metrics', {}),
      host.call('list_activity_file_ids', {}),
    ]);
    if (disposed || !stored.ok || !fileIds.ok) return;
    // The core's workspace keeps the stored records for its heart-rate analysis.
    core.call('workspaceSetMetrics', { metrics: stored.value });
    const byId = usableStored(stored.value);
    const todo = backlogOf(loaded, new Set(fileIds.value), byId);
    if (todo === null) return;
    let pending = todo.length;
    if (pending === 0) {
      publish({ byId: { ...byId }, pending });
      return;
    }
    for (const [i, run] of todo.entries()) {
      if (i > 0) await nextTurn();
      if (disposed) return;
      const metrics = await measure(run.id);
      if (disposed) return;
      if (metrics !== null) byId[run.id] = metrics;
      pending--;
      if ((i + 1) % PUBLISH_EVERY === 0 || pending === 0) publish({ byId: { ...byId }, pending });
    }
  }

  async function loop(): Promise<void> {
    try {
      do {
        again = false;
        await runOnce();
      } while (again && !disposed);
    } finally {
      // At once, so that a request arriving from here on starts a new run.
      running = null;
    }
  }

  return {
    run() {
      if (disposed) return Promise.resolve();
      if (running) {
        again = true;
        return running;
      }
      const started = loop();
      running = started;
      return started;
    },
    dispose() {
      disposed = true;
    },
  };
}

// The backlog of the shell: a run each time activities are (re)loaded into the
// store or new activity files are stored, publishing into its metrics slice. Answers the function that stops it.
export function startMetricsBacklog(bridge: Bridge, store: ShellStore): () => void {
  const backlog = createMetricsBacklog({
    bridge,
    activities: () => store.getState().activities.list,
    publish: ({ byId, pending }) => store.dispatch({ type: 'metricsPublished', byId, pending }),
  });
  let seen = store.getState().activities.list;
  let seenFiles = store.getState().metrics.filesStored;
  if (seen !== null) void backlog.run();
  const unsubscribe = store.subscribe(() => {
    const { activities, metrics } = store.getState();
    if (activities.list === seen && metrics.filesStored === seenFiles) return;
    seen = activities.list;
    seenFiles = metrics.filesStored;
    if (activities.list !== null) void backlog.run();
  });
  return () => {
    unsubscribe();
    backlog.dispose();
  };
}
