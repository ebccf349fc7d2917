// A bridge for the shell's unit tests: a host keeping its records in memory (with
// scripted failures and replies that can be held back), a core answering the few
// functions the shell asks for with simple stand-ins, and a platform with scripted
// dialog answers. The real core is checked against its shapes in the bridge tests.
import type {
  ActivityRow,
  Block,
  Bridge,
  CommandName,
  Core,
  CoreArgs,
  CoreFunctionName,
  CoreResult,
  FitnessTest,
  HealthDay,
  HostCommand,
  HostCommands,
  Plan,
  PlanChange,
  Result,
  Settings,
  WeekEdits,
} from '../bridge';
import { fail, ok } from '../bridge';
import type { Platform, UpdateOffer, UpdateProgress } from '../bridge/platform';

// The update service as a test scripts it: the check's answer, the progress answers
// (one per poll, the last repeated) and the install's answer, which a test may hold
// back until it calls `finishInstall`.
export interface FakeUpdates {
  offer: Result<UpdateOffer | null>;
  progress: Array<UpdateProgress | null>;
  install: Result<null>;
  holdInstall: boolean;
  finishInstall: () => void;
  checks: number;
  installs: string[];
  polls: number;
  restarts: number;
}

export interface StoredData {
  settings: Settings;
  plan: Plan;
  activities: ActivityRow[];
  weekEdits: WeekEdits[];
  tests: FitnessTest[];
  ignored: string[];
  health: HealthDay[];
  garmin: { hasKey: boolean; syncOnStart: boolean };
  // Stored activity metrics, and the activity-file store: activity id to the file as
  // base64 text.
  metrics: MetricsEnvelope[];
  files: Record<string, string>;
}

export interface MetricsEnvelope {
  activityId: string;
  version: number;
  json: string;
}

export const emptyPlan = (): Plan => ({ races: [], goals: [], blocks: [], commute: { kmPerWeek: 0, exceptions: {} } });

export function block(id: string, name: string, startWeek = '2026-11-02'): Block {
  return {
    id,
    lane: 'run',
    kind: 'base',
    name,
    startWeek,
    weeks: 4,
    startKm: 40,
    peakKm: 50,
    cutbackEvery: null,
    cutbackFactor: 0.8,
    overrides: {},
  };
}

export function activityRow(id: string, startLocal: string): ActivityRow {
  return {
    id,
    start_local: startLocal,
    sport_type: 'Run',
    name: 'Morning run',
    distance_m: 10000,
    moving_time_s: 3000,
    elapsed_time_s: 3000,
    relative_effort: 40,
    is_commute: false,
    is_trainer: false,
  };
}

type Answer<N extends CommandName> = Result<HostCommands[N]['result']>;
type Handler = (args: never) => Answer<CommandName> | Promise<Answer<CommandName>>;

export function fakeHost(initial: Partial<StoredData> = {}) {
  const stored: StoredData = {
    settings: { onboarded: '1' },
    plan: emptyPlan(),
    activities: [],
    weekEdits: [],
    tests: [],
    ignored: [],
    health: [],
    garmin: { hasKey: false, syncOnStart: true },
    metrics: [],
    files: {},
    ...initial,
  };
  const calls: Array<[string, unknown]> = [];
  const failures = new Map<string, string>();
  const answers = new Map<string, Handler>();
  const held = new Map<string, Array<() => void>>();
  const holding = new Set<string>();
  // Per command: calls still to let through, then calls still to hold.
  const holdingAnswers = new Map<string, { skip: number; count: number }>();
  const wait = (name: string) =>
    new Promise<void>((release) => held.set(name, [...(held.get(name) ?? []), release]));

  const replace = <T extends { id: string }>(items: T[], item: T) => [...items.filter((i) => i.id !== item.id), item];
  const handlers: { [N in CommandName]?: (args: HostCommands[N]['args']) => Answer<N> } = {
    get_settings: () => ok({ ...stored.settings }),
    set_setting: ({ key, value }) => {
      stored.settings[key] = value;
      return ok(null);
    },
    get_plan: () => ok(structuredClone(stored.plan)),
    list_activities: () => ok([...stored.activities]),
    list_week_edits: () => ok(structuredClone(stored.weekEdits)),
    list_fitness_tests: () => ok([...stored.tests]),
    list_ignored_findings: () => ok([...stored.ignored]),
    list_health: () => ok([...stored.health]),
    upsert_block: ({ block: b }) => {
      stored.plan.blocks = replace(stored.plan.blocks, b);
      return ok(null);
    },
    delete_block: ({ id }) => {
      stored.plan.blocks = stored.plan.blocks.filter((b) => b.id !== id);
      return ok(null);
    },
    set_finding_ignored: ({ findingId, ignored }) => {
      stored.ignored = stored.ignored.filter((i) => i !== findingId).concat(ignored ? [findingId] : []);
      return ok(null);
    },
    garmin_status: () => ok({ ...stored.garmin, keySource: null, lastSync: stored.settings.garmin_last_sync ?? null }),
    garmin_fetch_files: () => ok({ downloaded: 0, remaining: 0, failed: [], unavailable: 0, rateLimited: false }),
    list_activity_metrics: () => ok([...stored.metrics]),
    list_activity_file_ids: () => ok(Object.keys(stored.files)),
    read_activity_file: ({ id }) => (id in stored.files ? ok(stored.files[id]) : fail(`No file for ${id} yet`)),
    save_activity_metrics: (envelope) => {
      stored.metrics = [...stored.metrics.filter((m) => m.activityId !== envelope.activityId), envelope];
      return ok(null);
    },
  };

  const host = {
    async call<N extends CommandName>(name: N, args: HostCommands[N]['args']): Promise<Answer<N>> {
      calls.push([name, args]);
      if (holding.has(name)) await wait(name);
      const failure = failures.get(name);
      if (failure !== undefined) {
        failures.delete(name);
        return fail(failure);
      }
      const answer = answers.get(name) ?? (handlers[name] as Handler | undefined);
      if (!answer) return fail(`${name} is not available in this version yet`);
      const reply = (await answer(args as never)) as Answer<N>;
      const holdAnswer = holdingAnswers.get(name);
      if (holdAnswer && holdAnswer.skip > 0) holdAnswer.skip -= 1;
      else if (holdAnswer && holdAnswer.count > 0) {
        holdAnswer.count -= 1;
        await wait(name);
      }
      return reply;
    },
  };

  return {
    host,
    stored,
    calls,
    names: () => calls.map(([name]) => name),
    argsOf: (name: string) => calls.filter(([n]) => n === name).map(([, args]) => args),
    // The next call of `name` fails with `text`.
    failNext: (name: CommandName, text: string) => failures.set(name, text),
    answer: <N extends CommandName>(name: N, handler: (args: HostCommands[N]['args']) => Answer<N>) =>
      answers.set(name, handler as unknown as Handler),
    // Calls of `name` wait until released.
    hold: (name: CommandName) => holding.add(name),
    // Calls of `name` read the stored data at once but answer only when released, as
    // a read overtaken by a later write: after the first `skip` calls, the next `count`.
    holdAnswers: (name: CommandName, { skip = 0, count = Infinity } = {}) => holdingAnswers.set(name, { skip, count }),
    release(name: CommandName) {
      holding.delete(name);
      holdingAnswers.delete(name);
      for (const go of held.get(name) ?? []) go();
      held.delete(name);
    },
  };
}

// The change history as the shell needs it from the core, in the plainest form: a
// block change saves or deletes the block; undo swaps before and after.
function blockCommands(change: PlanChange): HostCommand[] {
  if (change.kind !== 'block') return [];
  if (change.after) {
    return [{ command: 'upsert_block', args: { block: change.after }, failure: `Could not save “${change.after.name}”` }];
  }
  return [{ command: 'delete_block', args: { id: change.before!.id }, failure: 'Could not delete the block' }];
}

const inverse = (change: PlanChange) => ({ ...change, before: change.after, after: change.before }) as PlanChange;

type CoreHandlers = { [N in CoreFunctionName]?: (args: CoreArgs<N>) => Result<CoreResult<N>> };

const formatted: Record<string, string> = { '2026-03-02': '2 Mar 2026', '2026-11-09': '9 Nov 2026' };

export function fakeCore(overrides: CoreHandlers = {}) {
  const asked: Array<[string, unknown]> = [];
  const handlers: CoreHandlers = {
    startupSettingWrites: () => ok([]),
    addDays: () => ok('2024-11-12'),
    weekStartOf: () => ok('2026-11-02'),
    formatDate: ({ date }) => ok(formatted[date] ?? date),
    toActivity: ({ row }) =>
      ok({
        id: row.id,
        startLocal: row.start_local,
        sport: 'run',
        distanceM: row.distance_m,
        movingTimeS: row.moving_time_s,
        relativeEffort: row.relative_effort,
        effortSource: null,
        isCommute: row.is_commute,
        source: row.source ?? null,
      }),
    // Metrics records of version 2 that are JSON objects are usable.
    usableActivityMetrics: ({ version, json }) => {
      if (version !== 2) return ok(null);
      try {
        const parsed: unknown = JSON.parse(json);
        return ok(parsed !== null && typeof parsed === 'object' ? (parsed as { version: number }) : null);
      } catch {
        return ok(null);
      }
    },
    // A file measures as a record naming it; "" is not a file.
    measureActivityFile: ({ bytes }) => {
      if (bytes === '') return fail('not a FIT, GPX or TCX file');
      const metrics = { version: 2, file: bytes };
      return ok({ summary: null, summaryError: null, sportType: 'Run', metrics, records: 0, messages: [] });
    },
    fillGarminEffort: ({ activities }) => ok(activities),
    fillHeartRateEffort: ({ activities }) => ok(activities),
    commandFailureText: ({ failure, error }) => ok(`${failure}: ${error}`),
    undoButton: ({ history }) =>
      ok(
        history.length === 0
          ? { text: 'Undo', tooltip: 'Nothing to undo', enabled: false }
          : { text: `Undo (${history.length})`, tooltip: `Undo: change ${history.length} (Ctrl+Z)`, enabled: true },
      ),
    recordChange: ({ history, change }) =>
      JSON.stringify(change.before) === JSON.stringify(change.after)
        ? ok({ history, recorded: false, commands: [] })
        : ok({ history: [...history, change], recorded: true, commands: blockCommands(change) }),
    undoChange: ({ history }) => {
      const last = history.at(-1);
      if (!last) return ok({ history, change: null, commands: [] });
      return ok({ history: history.slice(0, -1), change: inverse(last), commands: blockCommands(inverse(last)) });
    },
    applyChangeLocally: ({ plan, weekEdits, tests, change }) => {
      if (change.kind !== 'block') return ok({ plan, weekEdits, tests });
      const id = (change.after ?? change.before)!.id;
      const blocks = plan.blocks.filter((b) => b.id !== id).concat(change.after ? [change.after] : []);
      return ok({ plan: { ...plan, blocks }, weekEdits, tests });
    },
    ...overrides,
  };
  const core: Core = {
    call(fn, args) {
      asked.push([fn, args]);
      const handler = handlers[fn] as ((a: unknown) => Result<never>) | undefined;
      return handler ? handler(args) : fail(`unknown core function ${fn}`);
    },
  };
  return { core, asked };
}

export function fakePlatform(dialogAnswers: Array<Result<string | string[] | null>> = []) {
  const opened: Array<{ op: string; args: unknown }> = [];
  const updates: FakeUpdates = {
    offer: ok(null),
    progress: [],
    install: ok(null),
    holdInstall: false,
    finishInstall: () => {},
    checks: 0,
    installs: [],
    polls: 0,
    restarts: 0,
  };
  const platform: Platform = {
    openDialog: async (options) => {
      opened.push({ op: 'openDialog', args: options });
      return dialogAnswers.shift() ?? ok(null);
    },
    saveDialog: async (options) => {
      opened.push({ op: 'saveDialog', args: options });
      const answer = dialogAnswers.shift() ?? ok(null);
      return answer.ok && Array.isArray(answer.value) ? ok(answer.value[0] ?? null) : (answer as Result<string | null>);
    },
    openUrl: async (url) => {
      opened.push({ op: 'openUrl', args: url });
      return ok(null);
    },
    appVersion: async () => ok('0.10.6'),
    restart: async () => {
      opened.push({ op: 'restart', args: null });
      updates.restarts += 1;
      return ok(null);
    },
    copyText: async (text) => {
      opened.push({ op: 'copyText', args: text });
      return ok(null);
    },
    checkForUpdate: async () => {
      updates.checks += 1;
      return updates.offer;
    },
    installUpdate: async (version) => {
      updates.installs.push(version);
      if (updates.holdInstall) await new Promise<void>((resolve) => (updates.finishInstall = resolve));
      return updates.install;
    },
    updateProgress: async () => {
      updates.polls += 1;
      const next = updates.progress.length > 1 ? updates.progress.shift() : updates.progress[0];
      return ok(next ?? null);
    },
  };
  return { platform, opened, updates };
}

export function fakeBridge(
  data: Partial<StoredData> = {},
  coreOverrides: CoreHandlers = {},
  dialogAnswers: Array<Result<string | string[] | null>> = [],
) {
  const host = fakeHost(data);
  const core = fakeCore(coreOverrides);
  const platform = fakePlatform(dialogAnswers);
  const bridge: Bridge = { host: host.host, core: core.core, platform: platform.platform };
  return { bridge, host, core, platform };
}
