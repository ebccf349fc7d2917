// @vitest-environment node
//
// Calls every function of the built core.wasm once, through the page's own loader,
// and checks the reply against the shape `CoreFunctions` gives it; and checks that
// the type map lists exactly the core's functions. The arguments come from the
// shared case tables the native and wasm core tests use (the first case of each
// function that answers a value), so they stay valid as the core changes.
//
// Needs the built module: build/wasm/bin/core.wasm, or TARVOLEN_CORE_WASM. Without
// it the tests are skipped (the full test run builds it first).
import { existsSync, readdirSync, readFileSync } from 'node:fs';
import { join, resolve } from 'node:path';
import { describe, expect, it } from 'vitest';
import { coreFromModule, type Core } from './core';
import { coreFunctionShapes, WORKSPACE_FUNCTIONS, type CoreFunctionName } from './core_functions';

const repoRoot = resolve(__dirname, '..', '..', '..');
const wasmPath = process.env.TARVOLEN_CORE_WASM
  ? resolve(repoRoot, process.env.TARVOLEN_CORE_WASM)
  : join(repoRoot, 'build', 'wasm', 'bin', 'core.wasm');
const casesDir = join(repoRoot, 'tests', 'core', 'cases');

interface Case {
  fn?: string;
  args?: object;
  ok?: unknown;
}

const plan = {
  races: [{ id: 'r1', name: 'City 10K', date: '2027-03-07', lane: 'run', distanceM: 10000, priority: 'A' }],
  goals: [],
  blocks: [
    {
      id: 'b1',
      lane: 'run',
      kind: 'base',
      name: 'Base',
      startWeek: '2026-11-02',
      weeks: 8,
      startKm: 40,
      peakKm: 50,
      cutbackEvery: 4,
      cutbackFactor: 0.8,
      overrides: {},
    },
  ],
  commute: { kmPerWeek: 0, exceptions: {} },
};
const emptyWeek = { weekStart: '2026-11-09', sessions: {}, added: [] };

// Arguments for functions that have no answering case in the tables, and for the
// workspace's functions, which run in this order after `workspaceLoad`.
const emptyPlan = { races: [], goals: [], blocks: [], commute: { kmPerWeek: 0 } };
const startingReference = {
  date: '2000-01-01',
  distanceM: 5000,
  timeS: 1500,
  label: 'starting estimate (add a recent race or test)',
  placeholder: true,
};
const winterPlanFile = {
  kind: 'tarvolen-plan',
  version: 1,
  exportedAt: '2026-12-01',
  title: 'Winter',
  startWeek: '2026-12-07',
  endWeek: '2026-12-28',
  blocks: [],
  races: [],
  goals: [],
};
const thresholdTest = { date: '2026-06-01', activityId: 'g:2', name: 'B', lthr: 172, distanceM: 7600 };

const extraArgs: Partial<Record<CoreFunctionName, object>> = {
  coreFunctions: {},
  planFileFromPlan: {
    plan: {
      ...emptyPlan,
      blocks: [
        {
          id: 'b-1',
          lane: 'run',
          kind: 'base',
          name: 'Base',
          startWeek: '2026-11-02',
          weeks: 8,
          startKm: 30,
          peakKm: 40,
          cutbackEvery: 4,
          cutbackFactor: 0.8,
          overrides: {},
        },
      ],
    },
    title: 'Spring',
    firstWeek: '2026-11-02',
    lastWeek: '2026-11-30',
    today: '2026-11-01',
  },
  planFileFromLibrary: {
    raceName: 'Berlin',
    raceDate: '2027-04-25',
    targetTime: '1:45:00',
    today: '2026-12-14',
    nowMs: 1765700000000,
    random: 0.5,
  },
  previewPlanFile: {
    plan: emptyPlan,
    file: winterPlanFile,
    today: '2026-12-14',
    nowMs: 1765700000000,
    random: 0.5,
  },
  progressFile: {
    athlete: 'Mia',
    today: '2026-12-14',
    plan: emptyPlan,
    activities: [],
    metrics: {},
    fitnessTests: [],
  },
  racePredictions: { vdot: 50, shape: 80 },
  trainingProfile: {
    activities: [],
    metrics: {},
    date: '2026-12-14',
    windowDays: 91,
    targetTimeS: 12600,
    shapeWindowDays: 56,
  },
  qualityLevels: { activities: [], metrics: {}, date: '2026-12-14', goalVdot: 50 },
  pacesCard: { tests: [], reference: startingReference, races: [], today: '2026-12-14', plan: emptyPlan },
  heartRateZonesCard: {
    activities: [],
    metrics: {},
    testDates: [],
    excludedSetting: '',
    hrMax: '',
    pending: 0,
    vdot: 50,
    today: '2026-12-14',
    races: [],
  },
  timeInZonesCard: { activities: [], metrics: {}, tests: [thresholdTest], today: '2026-12-14', weeks: 4, blockName: '' },
  activityDetail: {
    activity: { id: 'r', startLocal: '2026-03-02T07:00:00', sourceSportType: 'Run', distanceM: 10000, movingTimeS: 3000 },
    vdot: 50,
    hasFile: false,
  },
  blockLibrary: {},
  methodCards: {},
  planVocabulary: {},
  paceAtUptake: { uptake: 50 },
  importBatchSizes: { count: 250 },
  importSummary: {
    reports: [{ read: 2, inserted: 1, updated: 1, duplicates: 0, files: 1, errors: [], totalInDb: 10 }],
  },
  readStravaCsv: {
    csv: 'Activity ID,Activity Date,Activity Name,Activity Type,Elapsed Time,Distance\n1,"Mar 4, 2025, 7:15:00 PM",Evening,Run,3000,10.0\n',
  },
  stravaActivityRow: {
    row: {
      activityId: '1',
      start: '2025-03-04T19:15:00.000Z',
      name: 'Evening',
      sportType: 'Run',
      elapsedS: 3000,
      movingS: 2900,
      distanceM: 10000,
      elevationGainM: null,
      avgHr: null,
      maxHr: null,
      avgSpeedMps: null,
      avgCadence: null,
      calories: null,
      relativeEffort: null,
      commute: false,
      filename: null,
    },
  },
  fileActivityRow: {
    summary: {
      startLocal: '2026-03-02T07:00:00',
      sportType: 'Run',
      distanceM: 10000,
      movingTimeS: 3000,
      elapsedTimeS: 3100,
      elevationGainM: 20,
      avgHr: 140,
      maxHr: 160,
      avgCadence: 170,
      avgSpeedMps: 3.33,
    },
    path: 'runs/morning.fit',
  },
  addSession: {
    edits: { weekStart: '2026-11-02', sessions: {}, added: [] },
    plan,
    context: { vdot: 50 },
    id: 's-mitvfg1si000',
    date: '2026-11-04',
    type: 'intervals',
  },
  sessionAlternatives: {
    plan,
    date: '2026-11-04',
    context: { vdot: 50 },
    edits: null,
    sessionId: '2026-11-02:run:6:long',
  },
  workspaceLoad: {
    today: '2026-11-04',
    settings: { hr_max: '185' },
    plan,
    weekEdits: [],
    fitnessTests: [],
    ignoredFindings: [],
    activities: [],
    healthDays: [],
  },
  workspaceSetToday: { today: '2026-11-05' },
  workspaceSetSettings: { settings: { hr_max: '186' } },
  // One run, for the activity card below.
  workspaceSetActivities: {
    activities: [
      {
        id: 'garmin:5',
        start_local: '2026-11-03T07:00:00',
        sport_type: 'Run',
        name: 'Morning run',
        distance_m: 8000,
        moving_time_s: 2700,
        elapsed_time_s: 2700,
        relative_effort: null,
        is_commute: false,
        is_trainer: false,
      },
    ],
  },
  workspaceSetHealthDays: { healthDays: [] },
  workspaceSetWeekEdits: { edits: emptyWeek },
  workspaceSetFindingIgnored: { findingId: 'acwr:2026-11-09', ignored: true },
  workspaceChange: { change: { kind: 'commuteKm', before: 0, after: 30 } },
  workspaceUndo: {},
  workspaceUndoButton: {},
  workspaceData: {},
  workspaceActivities: {},
  seasonSummary: {},
  workspaceWeeks: { from: '2026-11-02', count: 2 },
  workspaceGeneratedWeek: { date: '2026-11-04' },
  trainingContext: {},
  weeklyActuals: {},
  nextKeySession: {},
  workspaceSetMetrics: {
    metrics: [{ activityId: 'g:1', version: 2, json: '{"hrMax5s":181,"best30":{"distanceM":7600,"hrLast20":171}}' }],
  },
  workspaceAddMetrics: { activityId: 'g:2', version: 2, json: '{"hrMax5s":183}' },
  workspaceHeartRate: {},
  workspaceHeartRateZonesCard: { pending: 2 },
  workspaceTimeInZonesCard: { weeks: 12 },
  workspaceMarathonEstimate: {},
  workspaceReadiness: { part: 'all', period: '3M' },
  workspaceTrainingProfile: { windowDays: 91 },
  workspaceSeasonForecast: {},
  // A FIT run of three records (the first case of decodeActivityFile).
  workspaceOpenActivity: {
    id: 'garmin:1',
    bytes:
      'DhAICG0AAAAuRklUAABAAAAUAAX9BIYDAQIFBIYGAoQCAoQAHsqaO3gAAAAAuAsoCgCCypo7fSR3AADqCzIKAObKmjuCEO8AAP4LQQpBAAASAAMFAQAJBIYHBIYBARDvAABADQMAQgAAIgAC/QSGBQSGAkrLmjta2Zo7AAA=',
  },
  workspacePlanFindings: {},
  workspacePreviewPlanFile: {
    file: winterPlanFile,
    nowMs: 1765700000000,
    random: 0.5,
  },
  workspaceWeekView: { weekStart: '2026-11-05' },
  workspaceSessionDetail: { weekStart: '2026-11-02', sessionId: '2026-11-02:run:6:long' },
  workspaceWeekChecks: { weekStart: '2026-11-02' },
  workspaceActivityCard: { activityId: 'garmin:5' },
};

function firstArgs(): Map<string, object> {
  const found = new Map<string, object>();
  for (const file of readdirSync(casesDir).filter((f) => f.endsWith('.json')).sort()) {
    for (const c of JSON.parse(readFileSync(join(casesDir, file), 'utf8')) as Case[]) {
      if (c.fn && c.args && 'ok' in c && !found.has(c.fn)) found.set(c.fn, c.args);
    }
  }
  for (const [name, args] of Object.entries(extraArgs)) {
    if (!found.has(name) || WORKSPACE_FUNCTIONS.includes(name)) found.set(name, args);
  }
  return found;
}

const built = existsSync(wasmPath);

describe.skipIf(!built)('core functions in core.wasm', () => {
  const core: Core = built ? coreFromModule(new WebAssembly.Module(readFileSync(wasmPath))) : (null as never);
  const listed = core?.call('coreFunctions', {});
  const names = listed?.ok ? listed.value : [];

  it('lists exactly the functions of the type map (the workspace only once the core has it)', () => {
    expect(listed?.ok).toBe(true);
    const mapped = Object.keys(coreFunctionShapes);
    const hasWorkspace = names.includes('workspaceLoad');
    const expected = mapped.filter((n) => hasWorkspace || !WORKSPACE_FUNCTIONS.includes(n)).sort();
    expect([...names].sort()).toEqual(expected);
  });

  it('answers every function with a value of its declared shape', () => {
    const args = firstArgs();
    const faults: string[] = [];
    // The workspace's functions answer only once it is loaded; they come last, in
    // the order above.
    const stateless = names.filter((n) => !WORKSPACE_FUNCTIONS.includes(n));
    const workspace = WORKSPACE_FUNCTIONS.filter((n) => names.includes(n));
    for (const name of [...stateless, ...workspace]) {
      const shape = coreFunctionShapes[name as CoreFunctionName];
      const input = args.get(name);
      if (!shape) continue; // reported by the test above
      if (!input) {
        faults.push(`${name}: no case answers a value; add its arguments to extraArgs`);
        continue;
      }
      const reply = core.call(name as CoreFunctionName, input as never);
      if (!reply.ok) {
        faults.push(`${name}: ${reply.error}`);
        continue;
      }
      const fault = shape.result.check(reply.value, name);
      if (fault) faults.push(fault);
    }
    expect(faults).toEqual([]);
  });
});
