// Every function of the core's dispatcher: its argument type and the shape of its
// result. `core.call` only accepts names listed here, with their argument type, and
// answers the result type; a test calls each one in the built core.wasm and checks
// the reply against its shape, so this list and the core cannot drift apart.
import {
  activity,
  fitnessTest as fitnessTestShape,
  block,
  choice,
  finding,
  findingWhy,
  hostCommand,
  loadModel,
  paceRange,
  plan,
  plannedSession,
  planChange,
  weekEdits,
  workout,
  type Activity,
  type ActivityRow,
  type Block,
  type FitnessTest,
  type HealthDay,
  type PlanChange,
  type Plan,
  type PlannedSession,
  type WeekContext,
  type WeekEdits,
} from './records';
import {
  anything,
  args,
  bool,
  dict,
  list,
  literal,
  none,
  nullable,
  num,
  obj,
  opt,
  text,
  type Infer,
  type Shape,
} from './shape';

type Lane = 'run' | 'ride';
type Workout = Infer<typeof workout>;
type Choice = Infer<typeof choice>;
type LoadModelArg = Partial<Infer<typeof loadModel>>;
type Settings = Record<string, string>;
type DecodedActivity = Infer<typeof decodedActivity>;
type Sample = Record<string, number | null>;
// The samples of a run: sent as decoded records, or the id of the activity whose
// file the workspace holds (workspaceOpenActivity).
type SamplesArg = { samples: Sample[]; activityId?: never } | { activityId: string; samples?: never };
type FileArg = { file?: DecodedActivity; activityId?: never } | { activityId: string; file?: never };

const fn = <A extends object, R>(argShape: Shape<A>, result: Shape<R>) => ({ args: argShape, result });

// Release notes: an entry as read from a notes text, and as shown (date label and
// each item's bold and plain runs).
const releaseEntry = obj({ version: text, date: text, items: list(text) });
const textSegment = obj({ text, bold: bool });
const shownReleaseEntry = obj({ version: text, date: text, dateLabel: text, items: list(list(textSegment)) });
export type ReleaseEntry = Infer<typeof releaseEntry>;
export type TextSegment = Infer<typeof textSegment>;
export type ShownReleaseEntry = Infer<typeof shownReleaseEntry>;

// The methods catalogue's index (methodCards).
const evidenceLevel = literal('A', 'B', 'C', 'def');
const methodCard = obj({
  id: text,
  name: text,
  area: text,
  level: evidenceLevel,
  rules: list(text),
  inputs: list(text),
});
const methodIndex = obj({
  areas: list(obj({ area: text, label: text })),
  levels: list(obj({ level: evidenceLevel, label: text, explanation: text })),
  cards: list(methodCard),
});
export type MethodIndex = Infer<typeof methodIndex>;

// The week page (workspaceWeekView) and the pure parts it is made of.
const groupMinutes = obj({
  speed: num,
  threshold: num,
  marathon: num,
  endurance: num,
  race: num,
  cycling: num,
  strength: num,
});
const weekDay = obj({
  date: text,
  weekday: text,
  dateLabel: text,
  today: bool,
  rest: bool,
  sessions: list(
    obj({ id: text, kind: text, marked: bool, title: nullable(text), line: text, accent: text }),
  ),
  done: list(obj({ activityId: text, text })),
});
const weekTile = obj({
  id: text,
  label: text,
  value: nullable(text),
  note: text,
  blockId: opt(text),
  tooltip: opt(text),
  paces: opt(list(obj({ zone: text, range: text }))),
});
const weekView = obj({
  revision: num,
  weekStart: text,
  heading: text,
  thisWeek: text,
  previous: text,
  next: text,
  hasEdits: bool,
  tiles: list(weekTile),
  overview: obj({ insight: text, subtitle: text, banner: nullable(text) }),
  strip: obj({
    weeks: list(
      obj({
        weekStart: text,
        km: num,
        kmText: text,
        done: bool,
        current: bool,
        race: bool,
        mix: obj({ easy: num, moderate: num, hard: num, unknown: num }),
        blockId: nullable(text),
        tooltip: list(text),
      }),
    ),
    blocks: list(obj({ first: num, count: num, blockId: text, name: text })),
    window: obj({ before: num, after: num }),
  }),
  dayMinutes: obj({
    days: list(
      obj({
        date: text,
        label: text,
        groups: obj({ speed: num, threshold: num, marathon: num, endurance: num }),
        race: nullable(num),
        total: num,
        totalText: text,
        tooltip: list(text),
        mainSessionId: nullable(text),
      }),
    ),
    scaleMax: num,
  }),
  trains: obj({
    rows: list(
      obj({
        group: text,
        name: text,
        minutes: num,
        time: text,
        relative: num,
        description: text,
        main: bool,
      }),
    ),
    empty: nullable(text),
    foot: nullable(text),
  }),
  days: list(weekDay),
  keySessions: list(obj({ sessionId: text, weekday: text, title: text, steps: text })),
});
export type WeekView = Infer<typeof weekView>;
export type WeekDay = Infer<typeof weekDay>;

const weekHistory = list(planChange);
const blockWeek = obj({ km: num, overridden: bool, cutback: bool });
const laneWeek = obj({
  weekStart: text,
  lane: text,
  km: num,
  blockKm: num,
  baselineKm: num,
  blockId: nullable(text),
  kind: nullable(text),
  weekIndex: nullable(num),
  overridden: bool,
});
const defaults = obj({
  weeks: num,
  cutbackEvery: nullable(num),
  cutbackFactor: num,
  startKm: num,
  peakKm: num,
  basis: text,
  previousBlock: nullable(obj({ id: text, name: text, km: num })),
  line: text,
});
const step = obj({ kind: text });
const planFile = obj({
  kind: text,
  version: num,
  exportedAt: text,
  title: text,
  startWeek: text,
  blocks: list(block),
  races: list(anything),
  goals: list(anything),
});
const madePlanFile = obj({ file: planFile, text: text, fileName: text, message: text });
const findingCounts = obj({ mustFix: num, warnings: num });
// An opened plan file's preview, from the given inputs or the workspace's.
const planFilePreview = obj({
  title: text,
  from: text,
  exportedAt: text,
  firstWeek: text,
  lastWeek: text,
  rangeText: text,
  adds: list(text),
  removes: list(text),
  shortens: list(text),
  now: findingCounts,
  after: findingCounts,
  handover: list(obj({ severity: text, label: text, title: text })),
  handoverLines: list(text),
  otherLines: list(text),
  acceptedMessage: text,
  change: planChange,
});
const progressFile = obj({
  kind: text,
  version: num,
  exportedAt: text,
  athlete: text,
  from: text,
  to: text,
  weeks: list(anything),
  tests: list(anything),
  races: list(anything),
  goals: list(anything),
  fitness: obj({ vdot: num, basis: text, fiveKS: num, marathonS: num }),
  ahead: list(block),
});
const decodedActivity = obj({
  sport: nullable(text),
  start: nullable(text),
  records: list(obj({ t: num })),
  laps: list(anything),
  localOffsetS: nullable(num),
});
const fileSummary = obj({
  startLocal: text,
  sportType: text,
  distanceM: nullable(num),
  movingTimeS: nullable(num),
  elapsedTimeS: nullable(num),
});
const metrics = obj({ version: num });
const fileMeasurement = obj({
  summary: nullable(fileSummary),
  summaryError: nullable(text),
  sportType: text,
  metrics: nullable(metrics),
  records: num,
  messages: list(text),
});
const loadDay = obj({ date: text, load: num, ctl: num, atl: num, tsb: num });
const weekSummary = obj({ weekStart: text, runKm: num, rideKm: num, hours: num, load: num });
const builtPlan = obj({
  blocks: list(block),
  weeks: num,
  peakKm: num,
  level: num,
  levelName: text,
  startWeek: text,
  warnings: list(text),
});
const activityRowShape = obj({ id: text, start_local: text, sport_type: text, name: text });

const revision = obj({ revision: num });
const undoButtonShape = obj({ text: text, tooltip: text, enabled: bool });

// The core's workspace: the loaded data held inside core.wasm, changed by what
// changed, with derived data cached there.
function workspaceFunctionShapes() {
  return {
    workspaceLoad: fn(
      args<{
        today: string;
        settings: Settings;
        plan: Plan;
        weekEdits: WeekEdits[];
        fitnessTests: FitnessTest[];
        ignoredFindings: string[];
        activities: ActivityRow[];
        healthDays: HealthDay[];
      }>(),
      revision,
    ),
    workspaceSetToday: fn(args<{ today: string }>(), revision),
    workspaceSetSettings: fn(args<{ settings: Settings }>(), revision),
    workspaceSetActivities: fn(args<{ activities: ActivityRow[] }>(), revision),
    workspaceSetHealthDays: fn(args<{ healthDays: HealthDay[] }>(), revision),
    workspaceSetWeekEdits: fn(args<{ edits: WeekEdits }>(), revision),
    workspaceSetFindingIgnored: fn(args<{ findingId: string; ignored: boolean }>(), revision),
    workspaceChange: fn(
      args<{ change: PlanChange }>(),
      obj({ revision: num, recorded: bool, commands: list(hostCommand), undo: undoButtonShape }),
    ),
    workspaceUndo: fn(
      none,
      obj({ revision: num, change: nullable(planChange), commands: list(hostCommand), undo: undoButtonShape }),
    ),
    workspaceUndoButton: fn(none, undoButtonShape),
    workspaceData: fn(
      none,
      obj({
        revision: num,
        today: text,
        settings: dict(text),
        plan,
        weekEdits: dict(weekEdits),
        fitnessTests: list(fitnessTestShape),
        ignoredFindings: list(text),
      }),
    ),
    workspaceActivities: fn(none, obj({ revision: num, activities: list(activity) })),
    seasonSummary: fn(
      args<{ from?: string; to?: string }>(),
      obj({
        revision: num,
        from: text,
        to: text,
        weeks: list(
          obj({
            weekStart: text,
            runKm: num,
            rideKm: num,
            load: num,
            days: list(text),
            runBlockId: nullable(text),
            runWeekIndex: nullable(num),
            rideBlockId: nullable(text),
            rideWeekIndex: nullable(num),
            flags: list(text),
          }),
        ),
      }),
    ),
    workspaceWeeks: fn(
      args<{ from: string; count: number }>(),
      obj({ revision: num, weeks: list(obj({ weekStart: text, sessions: list(plannedSession) })) }),
    ),
    workspaceGeneratedWeek: fn(args<{ date: string; block?: Block }>(), list(plannedSession)),
    trainingContext: fn(
      none,
      obj({
        revision: num,
        today: text,
        planEnd: text,
        fitness: obj({ vdot: num, date: text, source: text, label: text }),
        model: loadModel,
        testWeeks: list(text),
        gymPerWeek: num,
        actualDaily: dict(num),
        actualLongestRun: dict(num),
        weekContext: obj({ vdot: num, model: loadModel, testWeeks: list(text), gymPerWeek: num }),
        heartRate: obj({ lthr: nullable(num), maxHr: num }),
      }),
    ),
    workspaceSetMetrics: fn(
      args<{ metrics: { activityId: string; version: number; json: string }[] }>(),
      obj({ revision: num, used: num }),
    ),
    workspaceAddMetrics: fn(
      args<{ activityId: string; version: number; json: string }>(),
      obj({ revision: num, used: bool }),
    ),
    workspaceHeartRate: fn(
      none,
      obj({
        revision: num,
        tests: list(anything),
        detected: list(anything),
        excluded: list(text),
        lthr: nullable(num),
        measuredMax: anything,
        maxHr: num,
        zones: anything,
        analysedRuns: num,
      }),
    ),
    workspaceHeartRateZonesCard: fn(args<{ pending?: number }>(), obj({ revision: num, card: anything })),
    workspaceTimeInZonesCard: fn(args<{ weeks: number }>(), obj({ revision: num, card: anything })),
    workspaceMarathonEstimate: fn(args<Record<string, never>>(), obj({ revision: num, value: anything })),
    workspaceReadiness: fn(
      args<{ part: 'tiles' | 'charts' | 'all'; period?: string | null }>(),
      obj({ revision: num, value: anything }),
    ),
    workspaceTrainingProfile: fn(args<{ windowDays: 91 | 182; pending?: number }>(), obj({ revision: num, value: anything })),
    workspaceSeasonForecast: fn(args<Record<string, never>>(), obj({ revision: num, value: anything })),
    weeklyActuals: fn(none, obj({ revision: num, weeks: list(weekSummary) })),
    workspaceOpenActivity: fn(
      args<{ id: string; bytes: string }>(),
      obj({ id: text, records: num, laps: num, messages: list(text) }),
    ),
    nextKeySession: fn(
      none,
      obj({ revision: num, session: nullable(obj({ date: text, title: text, id: text })) }),
    ),
    workspacePlanFindings: fn(
      args<{ previewBlocks?: Block[] }>(),
      obj({ revision: num, findings: list(finding), subtitle: text }),
    ),
    workspacePreviewPlanFile: fn(args<{ file: unknown; nowMs: number; random: number }>(), planFilePreview),
    // The week page.
    workspaceWeekView: fn(args<{ weekStart: string }>(), weekView),
    // The week view's session panel, week checks and activity card.
    workspaceSessionDetail: fn(
      args<{ weekStart: string; sessionId: string }>(),
      obj({
        revision: num,
        weekStart: text,
        session: plannedSession,
        edits: weekEdits,
        vdot: num,
        lthr: nullable(num),
        detail: anything,
        alternatives: anything,
      }),
    ),
    workspaceWeekChecks: fn(
      args<{ weekStart: string }>(),
      obj({ revision: num, weekStart: text, findings: list(anything), panel: anything }),
    ),
    workspaceActivityCard: fn(
      args<{ activityId: string; hasFile?: boolean; fileError?: string }>(),
      obj({ revision: num, sessionId: nullable(text), weekStart: text, fileHeld: bool, detail: anything }),
    ),
  } as const;
}

// Functions of the core's workspace that a core built before it lacks; the shell
// falls back to the stateless functions there.
export const WORKSPACE_FUNCTIONS = Object.keys(workspaceFunctionShapes());

interface BuildInputs {
  distance: string;
  weeks?: number;
  peakKm?: number;
  raceDate?: string;
  startWeek?: string;
  emphasis?: string;
  currentKm?: number;
  goalTimeS?: number;
  runsPerWeek?: number;
  nowMs: number;
}
type Session = Partial<PlannedSession> & { id: string; date: string };
type Edits = WeekEdits | null;

export const coreFunctionShapes = {
  coreFunctions: fn(none, list(text)),

  // The week page's parts
  sessionGroupMinutes: fn(args<{ session: Session; vdot: number }>(), groupMinutes),
  durationText: fn(args<{ seconds: number }>(), text),
  weekStripWindow: fn(
    args<{ plan: Plan; weekStart: string }>(),
    obj({ from: text, to: text, before: num, after: num }),
  ),
  weekInsight: fn(args<{ plan: Plan; weekStart: string }>(), obj({ insight: text, subtitle: text })),
  weekDayGrid: fn(
    args<{ weekStart: string; today: string; sessions: Session[]; activities?: ActivityRow[] }>(),
    obj({ days: list(weekDay) }),
  ),

  // Calendar
  weekStartOf: fn(args<{ date: string }>(), text),
  addDays: fn(args<{ date: string; days: number }>(), text),
  addWeeks: fn(args<{ date: string; weeks: number }>(), text),
  daysBetween: fn(args<{ a: string; b: string }>(), num),
  weeksBetween: fn(args<{ a: string; b: string }>(), num),
  weekStarts: fn(args<{ from: string; to: string }>(), list(text)),
  formatDate: fn(args<{ date: string }>(), text),
  weekdayNames: fn(none, obj({ long: list(text), short: list(text), mini: list(text) })),

  // Plan model
  planVocabulary: fn(none, obj({ lanes: list(obj({ key: text, label: text })), blockKinds: list(anything) })),
  blockEnd: fn(args<{ block: Block }>(), text),
  blockAt: fn(args<{ plan: Plan; lane: Lane; date: string }>(), nullable(block)),
  planEnd: fn(args<{ plan: Plan }>(), nullable(text)),
  laneWeeks: fn(args<{ plan: Plan; lane: Lane; from: string; to: string }>(), list(laneWeek)),
  overlappingBlocks: fn(args<{ plan: Plan; block: Block }>(), list(block)),
  freeSlot: fn(
    args<{ plan: Plan; lane: Lane; date: string; weeks: number }>(),
    nullable(obj({ startWeek: text, weeks: num })),
  ),
  trimBlock: fn(args<{ block: Block }>(), block),
  levelBand: fn(args<{ distance: string; peakKm: number }>(), num),
  volumeLevel: fn(
    args<{ distance: string; peakKm: number }>(),
    obj({ level: num, name: text, runsPerWeek: num, marathonLongRunCapKm: num, longRunTimeCapMin: num }),
  ),
  blockStage: fn(args<{ block: Block }>(), text),
  blockPhase: fn(args<{ block: Block }>(), text),
  phaseChoice: fn(args<{ phase: string; distance: string }>(), obj({ kind: text, stage: text })),
  distanceClass: fn(args<{ metres: number }>(), text),
  isMarathonRace: fn(args<{ distanceM: number }>(), bool),
  generatedId: fn(args<{ prefix: string; nowMs: number; random: number }>(), text),
  seriesId: fn(args<{ prefix: string; series: 'lib' | 'fit'; nowMs: number; counter: number }>(), text),

  // Block composition
  isCutbackWeek: fn(args<{ block: Block; i: number }>(), bool),
  blockWeekKm: fn(args<{ block: Block }>(), list(num)),
  blockWeeks: fn(args<{ block: Block }>(), list(blockWeek)),
  blockLibrary: fn(none, list(obj({ id: text, lane: text, kind: text, name: text, weeks: num }))),
  newBlockFromTemplate: fn(
    args<{ templateId: string; id: string; startWeek: string; fields?: Partial<Block> }>(),
    block,
  ),
  suggestedDefaults: fn(
    args<{ plan: Plan; lane: Lane; kind: string; startWeek: string; recentKm?: number; blockId?: string }>(),
    nullable(defaults),
  ),
  applyDefaults: fn(args<{ block: Block; defaults: Infer<typeof defaults> }>(), block),
  usingDefaults: fn(args<{ block: Block; defaults: Infer<typeof defaults> }>(), bool),
  replaceFromLibrary: fn(args<{ plan: Plan; block: Block; kind: string; recentKm?: number }>(), block),
  setOverride: fn(args<{ block: Block; i: number; km: number | null; wholeKm?: boolean }>(), block),
  resetOverrides: fn(args<{ block: Block }>(), block),
  toggleCutbackWeek: fn(args<{ block: Block; i: number }>(), block),
  moveBoundary: fn(args<{ a: Block; b: Block; shift: number }>(), obj({ changed: bool, a: block, b: block })),
  validateBlock: fn(args<{ plan: Plan; block: Block }>(), list(text)),

  // Workouts and paces
  oxygenCost: fn(args<{ metresPerMin: number }>(), num),
  vo2maxFraction: fn(args<{ minutes: number }>(), num),
  vdotOfPerformance: fn(args<{ distanceM: number; seconds: number }>(), num),
  raceTime: fn(args<{ vdot: number; distanceM: number }>(), num),
  distanceForTime: fn(args<{ vdot: number; seconds: number }>(), num),
  speedAtUptake: fn(args<{ uptake: number }>(), num),
  paceAtUptake: fn(args<{ uptake: number }>(), num),
  isUsableVdot: fn(args<{ vdot: unknown }>(), bool),
  zonePaces: fn(args<{ vdot: number }>(), dict(paceRange)),
  zonePaceRange: fn(args<{ vdot: number; zone: string }>(), paceRange),
  formatPace: fn(args<{ secondsPerKm: number }>(), text),
  flattenWorkout: fn(args<{ workout: Workout }>(), list(step)),
  workoutTotals: fn(args<{ workout: Workout; vdot: number }>(), obj({ distanceM: num, durationS: num })),
  workoutQualityPart: fn(args<{ workout: Workout; vdot: number }>(), obj({ distanceM: num, durationS: num })),
  stepTimeline: fn(
    args<{ workout: Workout; vdot: number }>(),
    list(obj({ index: num, kind: text, zone: text, startS: num, durationS: num, startM: num, distanceM: num })),
  ),
  zoneGroupMinutes: fn(
    args<{ workout: Workout; vdot: number }>(),
    obj({ speed: num, threshold: num, marathon: num, endurance: num }),
  ),
  qualitySummary: fn(args<{ workout: Workout; vdot: number }>(), text),
  qualityCapKm: fn(args<{ zone: string; weekKm: number; vdot?: number }>(), nullable(num)),
  buildSession: fn(
    args<{ type: string; options: Record<string, unknown> & { dayKm: number } }>(),
    obj({ title: text, workout, note: opt(text) }),
  ),
  editedWorkoutTitle: fn(args<{ type: string; workout: Workout; vdot: number }>(), text),
  workoutStepText: fn(args<{ step: Record<string, unknown>; vdot: number }>(), text),
  sessionFormats: fn(args<{ type: string; band?: number; distance?: string }>(), list(text)),
  longRunVariants: fn(none, list(obj({ id: text, label: text }))),

  // Training load and form
  toActivity: fn(args<{ row: ActivityRow }>(), activity),
  fillGarminEffort: fn(args<{ activities: Activity[] }>(), list(activity)),
  fillHeartRateEffort: fn(args<{ activities: Activity[]; maxHr: number; restingHr: number }>(), list(activity)),
  isExcluded: fn(args<{ activity: Activity }>(), bool),
  activityLoad: fn(args<{ activity: Activity }>(), obj({ load: num, estimated: bool, note: text })),
  dailyLoad: fn(args<{ activities: Activity[] }>(), dict(num)),
  longestRunByDay: fn(args<{ activities: Activity[] }>(), dict(num)),
  loadSeries: fn(
    args<{ activities: Activity[]; firstDate: string; lastDate: string; ctl?: number; atl?: number }>(),
    list(loadDay),
  ),
  weekSummaries: fn(args<{ activities: Activity[] }>(), list(weekSummary)),
  loadSummary: fn(
    args<{ activities: Activity[]; date: string }>(),
    nullable(obj({ asOf: text, today: loadDay, ctl6wAgo: num, series: list(loadDay), weeks: list(weekSummary) })),
  ),
  loadModel: fn(args<{ activities: Activity[]; defaults?: LoadModelArg }>(), loadModel),
  formState: fn(args<{ tsb: number }>(), obj({ label: text, tone: text })),

  // Activity files, metrics and import
  decodeActivityFile: fn(args<{ bytes: string }>(), decodedActivity),
  summarizeActivityFile: fn(args<{ activity: DecodedActivity; zoneOffsetS?: number }>(), fileSummary),
  sportTypeOf: fn(args<{ sport: string | null }>(), text),
  distanceSeries: fn(args<{ records: Sample[] }>(), list(obj({ t: num, d: num, hr: nullable(num), alt: nullable(num) }))),
  computeActivityMetrics: fn(args<{ activity: DecodedActivity }>(), metrics),
  measureActivityFile: fn(args<{ bytes: string; zoneOffsetS?: number }>(), fileMeasurement),
  usableActivityMetrics: fn(args<{ version: number; json: string }>(), nullable(metrics)),
  activityMetricsVersion: fn(none, num),
  readStravaCsv: fn(args<{ csv: string }>(), list(obj({ activityId: text, sportType: text }))),
  stravaActivityRow: fn(
    args<{ row: Record<string, unknown>; file?: Infer<typeof fileSummary> | null; zoneOffsetS?: number }>(),
    nullable(activityRowShape),
  ),
  fileActivityRow: fn(args<{ summary: Infer<typeof fileSummary>; path: string }>(), activityRowShape),
  importBatchSizes: fn(args<{ count: number }>(), list(num)),
  importSummary: fn(
    args<{ reports: Record<string, unknown>[]; skipped?: number }>(),
    obj({ read: num, inserted: num, updated: num, totalInDb: nullable(num), line: text }),
  ),

  // Week sessions
  generateWeek: fn(
    args<{ plan: Plan; date: string; context: WeekContext; choices?: Record<string, Choice> }>(),
    list(plannedSession),
  ),
  sessionLoad: fn(args<{ session: PlannedSession; context: WeekContext }>(), num),
  scheduleTestWeeks: fn(
    args<{ plan: Plan; tests?: FitnessTest[]; today: string; end?: string }>(),
    list(text),
  ),
  longRunPeaks: fn(args<{ plan: Plan; blockId: string }>(), dict(num)),
  dayTemplate: fn(args<{ kind: string }>(), list(obj({ day: num, type: text, share: num }))),
  focusTemplate: fn(args<{ distance: string; phase: string }>(), list(obj({ day: num, type: text, share: num }))),

  // Week edits
  applyWeekEdits: fn(
    args<{ sessions: PlannedSession[]; edits: Edits; context: WeekContext }>(),
    list(plannedSession),
  ),
  plannedWeek: fn(
    args<{ plan: Plan; date: string; context: WeekContext; edits: Edits }>(),
    list(plannedSession),
  ),
  weekEditChoices: fn(args<{ edits: Edits }>(), dict(choice)),
  hasWeekEdits: fn(args<{ edits: Edits }>(), bool),
  emptyWeekEdits: fn(args<{ weekStart: string }>(), weekEdits),
  moveSession: fn(args<{ edits: WeekEdits; session: Session; date: string }>(), weekEdits),
  swapSessions: fn(args<{ edits: WeekEdits; first: Session; second: Session }>(), weekEdits),
  deleteSession: fn(args<{ edits: WeekEdits; session: Session }>(), weekEdits),
  resetSession: fn(args<{ edits: WeekEdits; session: Session }>(), weekEdits),
  saveSessionEdit: fn(
    args<{
      edits: WeekEdits;
      session: Session;
      title: string;
      workout?: Workout;
      km: number | string;
      minutes: number | string;
    }>(),
    weekEdits,
  ),
  setSessionChoice: fn(args<{ edits: WeekEdits; sessionId: string; choice: Choice | null }>(), weekEdits),
  resetWeek: fn(args<{ edits: WeekEdits }>(), weekEdits),
  addSessionKinds: fn(none, list(obj({ type: text, label: text, km: num }))),
  addSession: fn(
    args<{ edits: WeekEdits; plan: Plan; context: WeekContext; id: string; date: string; type: string }>(),
    obj({ edits: weekEdits, session: plannedSession }),
  ),
  isKeySession: fn(args<{ session: Session }>(), bool),
  sessionAlternatives: fn(
    args<{ plan: Plan; date: string; context: WeekContext; edits: Edits; sessionId: string }>(),
    list(obj({ session: plannedSession, choice: nullable(choice), benefit: nullable(text) })),
  ),
  benefitLine: fn(args<{ type: string; long?: string }>(), nullable(text)),

  // Change history
  recordChange: fn(
    args<{ history: PlanChange[]; change: PlanChange }>(),
    obj({ history: weekHistory, recorded: bool, commands: list(hostCommand) }),
  ),
  undoChange: fn(
    args<{ history: PlanChange[] }>(),
    obj({ history: weekHistory, change: nullable(planChange), commands: list(hostCommand) }),
  ),
  changeCommands: fn(args<{ change: PlanChange }>(), list(hostCommand)),
  changeLabel: fn(args<{ change: PlanChange }>(), text),
  undoButton: fn(args<{ history: PlanChange[] }>(), obj({ text: text, tooltip: text, enabled: bool })),
  raceDeletionChange: fn(args<{ plan: Plan; raceId: string }>(), planChange),
  applyChangeLocally: fn(
    args<{ plan: Plan; weekEdits: Record<string, WeekEdits>; tests: FitnessTest[]; change: PlanChange }>(),
    obj({ plan, weekEdits: dict(weekEdits), tests: list(obj({ id: text, date: text })) }),
  ),
  commandFailureText: fn(args<{ failure: string; error: string }>(), text),

  // Shell flow
  startupSettingWrites: fn(args<{ settings: Settings }>(), list(obj({ key: text, value: text }))),

  // Settings view cards
  timeEntrySeconds: fn(args<{ text: string }>(), nullable(num)),
  timeEntryText: fn(args<{ seconds: number }>(), text),
  strengthPerWeek: fn(args<{ settings: Settings }>(), num),
  athleteCardSave: fn(
    args<{ hrMax: string; refDistance: string; refTime: string; factor: string }>(),
    obj({ writes: list(obj({ key: text, value: text })), message: text, reload: bool }),
  ),
  feedbackReport: fn(
    args<{
      kind: 'bug' | 'idea';
      title: string;
      text: string;
      expected?: string;
      area?: string;
      version: string;
      userAgent: string;
      contact: boolean;
      address: string;
    }>(),
    obj({ missing: nullable(text), subject: text, body: text, mailto: text, clipboard: text }),
  ),
  systemName: fn(args<{ userAgent: string }>(), text),
  // Release notes and the update offer
  releaseNotes: fn(args<{ text: string }>(), list(releaseEntry)),
  compareVersions: fn(args<{ a: string; b: string }>(), num),
  releaseEntriesBetween: fn(
    args<{ entries: ReleaseEntry[]; lower: string; upper?: string | null }>(),
    list(releaseEntry),
  ),
  releaseItemSegments: fn(args<{ text: string }>(), list(textSegment)),
  startupReleaseNotes: fn(
    args<{ running: string; lastSeen?: string | null; setUp: boolean; notes: string }>(),
    list(shownReleaseEntry),
  ),
  updateReleaseNotes: fn(
    args<{ notes?: string | null; running: string; version: string }>(),
    list(shownReleaseEntry),
  ),
  updateDownloadStatus: fn(args<{ received: number; total?: number | null }>(), text),

  // Methods catalogue
  methodCards: fn(none, methodIndex),
  methodRuleLink: fn(args<{ rule: string }>(), nullable(findingWhy)),

  // Plan and week checks
  planChecks: fn(
    args<{
      plan: Plan;
      today: string;
      actualKm?: Record<string, number>;
      longestRunKm?: Record<string, number>;
      keyLongRunKm?: number;
      jumpThreshold?: number;
    }>(),
    list(finding),
  ),
  planChecksSubtitle: fn(args<{ findings: { severity: string }[] }>(), text),
  keyLongRunKm: fn(args<{ vdot: number }>(), num),
  weekCheckLimits: fn(
    args<{ plan: Plan; weekStart: string }>(),
    obj({ longRunLimitMin: num, longShareLimit: num }),
  ),
  weekChecks: fn(
    args<{
      weekStart: string;
      sessions: PlannedSession[];
      generated: PlannedSession[];
      dailyLoad: Record<string, number>;
      raceDates?: string[];
      longestRunByDay?: Record<string, number>;
      longRunLimitMin?: number;
      longShareLimit?: number;
      vdot?: number;
    }>(),
    list(finding),
  ),
  weekChecksPanel: fn(
    args<{ plan: Plan; today: string; weekStart: string; findingIds?: string[]; ignored?: string[] }>(),
    obj({
      active: num,
      ignored: num,
      subtitle: text,
      blockHeading: nullable(text),
      blockFindings: list(finding),
      emptyText: nullable(text),
    }),
  ),

  // Plan library
  currentVolume: fn(args<{ actualKm: Record<string, number>; today: string }>(), nullable(num)),
  suggestPeak: fn(
    args<{ distance: string; currentKm?: number; goalTimeS?: number }>(),
    obj({ km: num, reason: text, hint: text }),
  ),
  buildPlan: fn(args<BuildInputs>(), builtPlan),
  fitPlan: fn(
    args<BuildInputs & { plan: Plan; addRecovery?: boolean }>(),
    obj({ blocks: list(block), added: list(block), removed: list(block), change: planChange, preview: list(block) }),
  ),
  previewChange: fn(args<{ plan: Plan; change: { before: Block[]; after: Block[] } }>(), list(block)),
  libraryPanel: fn(
    args<BuildInputs & { plan: Plan; addRecovery?: boolean; today: string; context?: WeekContext }>(),
    obj({
      planLabel: text,
      blockLines: list(text),
      levelLine: text,
      changeText: nullable(text),
      warnings: list(text),
      canApply: bool,
      banner: text,
      strip: list(obj({ weekStart: text, km: num, kind: text })),
    }),
  ),
  libraryRaces: fn(
    args<{ plan: Plan; today: string }>(),
    obj({ races: list(obj({ raceId: text, name: text, date: text })), defaultRaceId: nullable(text) }),
  ),

  // Share files: plan and progress files between coach and athlete.
  shareFileName: fn(args<{ title: string }>(), text),
  progressFileName: fn(args<{ athlete: string; today: string }>(), text),
  planFileFromPlan: fn(
    args<{ plan: Plan; from?: string; title?: string; firstWeek: string; lastWeek: string; today: string }>(),
    madePlanFile,
  ),
  planFileFromLibrary: fn(
    args<{
      from?: string;
      raceName: string;
      raceDate?: string;
      distance?: string;
      targetTime?: string;
      currentKm?: number;
      weeks?: number;
      peakKm?: number;
      today: string;
      nowMs: number;
      random: number;
    }>(),
    madePlanFile,
  ),
  readPlanFile: fn(args<{ text: string }>(), planFile),
  readShareFile: fn(args<{ text: string }>(), obj({ kind: text, file: anything })),
  previewPlanFile: fn(
    args<{
      plan: Plan;
      file: unknown;
      today: string;
      actualKm?: Record<string, number>;
      longestRunKm?: Record<string, number>;
      keyLongRunKm?: number;
      jumpThreshold?: number;
      nowMs: number;
      random: number;
    }>(),
    planFilePreview,
  ),
  readProgressFile: fn(args<{ text: string }>(), progressFile),
  progressFile: fn(
    args<{
      athlete: string;
      weeks?: number;
      today: string;
      activitiesLoaded?: boolean;
      plan: Plan;
      activities: Activity[];
      metrics: unknown;
      fitnessTests: FitnessTest[];
      settings?: Settings;
    }>(),
    obj({ file: progressFile, text: text, fileName: text, message: text }),
  ),
  progressReport: fn(
    args<{ file: unknown }>(),
    obj({
      athlete: text,
      from: text,
      to: text,
      plannedKm: num,
      doneKm: num,
      done: text,
      weeksPlanned: num,
      weeksReached: num,
      weeks: list(obj({ weekStart: text, block: nullable(text), plannedKm: num, doneKm: num, donePct: nullable(num) })),
      tests: list(anything),
      races: list(obj({ name: text, date: text })),
      fitness: anything,
      ahead: list(block),
    }),
  ),

  // Fitness estimates, heart-rate zones and planned vs done. Their results are
  // checked loosely until the views that show them give them their full shapes.
  referenceResult: fn(args<{ settings: Settings }>(), anything),
  fitnessPoints: fn(args<{ tests: FitnessTest[]; reference: unknown; races: unknown[] }>(), list(anything)),
  currentFitness: fn(args<{ tests: FitnessTest[]; reference: unknown; races: unknown[]; today: string }>(), anything),
  pacesInsight: fn(args<{ tests: FitnessTest[]; reference: unknown; races: unknown[]; today: string }>(), anything),
  pacesCard: fn(
    args<{ tests: FitnessTest[]; reference: unknown; races: unknown[]; today: string; plan: Plan }>(),
    anything,
  ),
  currentGoal: fn(args<{ plan: Plan; today: string }>(), anything),
  marathonGoal: fn(args<{ plan: Plan; today: string }>(), anything),
  goalNeeds: fn(args<{ targetTimeS: number; distanceM?: number }>(), anything),
  fitnessTestEntry: fn(
    args<{ date: string; distanceKm: number | null; minutes: number | null; avgHr: number | null; notes: string }>(),
    anything,
  ),
  resultPrompts: fn(args<{ races: unknown[]; today: string }>(), list(anything)),
  raceResultEntry: fn(args<{ text: string; distanceM?: number }>(), anything),
  marathonChart: fn(args<{ points: unknown[]; goal?: unknown }>(), anything),
  detectThresholdTests: fn(
    args<{ activities: Activity[]; metrics: unknown; testDates: string[]; excluded: string[] }>(),
    list(anything),
  ),
  lthrOn: fn(args<{ tests: unknown[]; date: string }>(), nullable(num)),
  measuredMaxHr: fn(args<{ activities: Activity[]; metrics: unknown }>(), anything),
  maxHrInUse: fn(args<{ hrMax?: string; measured?: number | null }>(), num),
  zoneTable: fn(args<{ lthr: number; maxHr?: number | null }>(), list(anything)),
  zoneSeconds: fn(args<{ hrHist: unknown[]; lthr: number }>(), dict(num)),
  bandSeconds: fn(args<{ hrHist: unknown[]; lthr: number }>(), anything),
  hrGuide: fn(args<{ zone: string; lthr: number | null }>(), anything),
  easyDrift: fn(
    args<{ activities: Activity[]; metrics: unknown; tests: unknown[]; easyFastPace: number; from: string; to: string }>(),
    anything,
  ),
  periodZoneSeconds: fn(
    args<{ activities: Activity[]; metrics: unknown; tests: unknown[]; from: string; to: string }>(),
    anything,
  ),
  intensityShape: fn(args<{ easy: number; moderate: number; hard: number }>(), anything),
  calledForShape: fn(args<{ kind: string | null }>(), anything),
  excludedTests: fn(args<{ setting: string }>(), list(text)),
  excludedTestsSetting: fn(args<{ setting: string; activityId: string; leaveOut: boolean }>(), text),
  heartRateZonesCard: fn(args<Record<string, unknown>>(), anything),
  timeInZonesCard: fn(args<Record<string, unknown>>(), anything),
  // Marathon estimate from training.
  rawVdotFromHr: fn(args<{ activity: Activity; maxHr: number }>(), nullable(num)),
  calibrate: fn(
    args<{ activities: Activity[]; tests: FitnessTest[]; races: unknown[]; maxHr: number; manualFactor?: number | null; reference: unknown }>(),
    obj({ factor: num, pairs: list(anything), source: text }),
  ),
  effectiveVdotPoints: fn(args<{ activities: Activity[]; maxHr: number; factor: number }>(), list(anything)),
  effectiveVdotAt: fn(args<{ points: unknown[]; date: string; windowDays?: number }>(), nullable(num)),
  effectiveVdotTrend: fn(args<{ points: unknown[]; from: string; to: string }>(), list(obj({ date: text, vdot: num }))),
  rideEquivalentKm: fn(args<{ activity: Activity }>(), num),
  blockWindow: fn(args<{ blocks: Block[]; date: string }>(), obj({ days: num, from: nullable(text) })),
  marathonShape: fn(
    args<{ activities: Activity[]; date: string; vdot: number; firstRun?: string | null; windowDays?: number | null; crossTraining?: boolean }>(),
    anything,
  ),
  shapeAdjustedVdot: fn(args<{ vdot: number; shape: number; distanceM: number }>(), num),
  racePredictions: fn(args<{ vdot: number; shape: number }>(), list(anything)),
  tandaPrediction: fn(
    args<{ activities: Activity[]; date: string; weeks?: number; crossTraining?: boolean }>(),
    anything,
  ),
  marathonEstimate: fn(
    args<{ volumeS?: number | null; speedS?: number | null; enduranceS?: number | null }>(),
    anything,
  ),
  racePace: fn(
    args<{ headS: number; ceilingS: number; cautiousS: number; goalS?: number | null; distanceM?: number }>(),
    anything,
  ),
  marathonEstimateCard: fn(args<Record<string, unknown>>(), anything),
  // Training profile and block effects.
  trainingProfile: fn(
    args<{ activities: Activity[]; metrics: unknown; date: string; windowDays: 91 | 182; targetTimeS: number; distanceM?: number; shapeWindowDays: number }>(),
    anything,
  ),
  qualityLevels: fn(args<{ activities: Activity[]; metrics: unknown; date: string; goalVdot: number }>(), anything),
  weekDoses: fn(args<{ weekStart: string; sessions: PlannedSession[]; vdot: number }>(), anything),
  blockEffects: fn(
    args<{ blocks: Block[]; today: string; lastWeek: string; weeks?: Record<string, PlannedSession[]>; vdot: number; distance: string; shapes?: Record<string, number> }>(),
    list(anything),
  ),
  qualityForecast: fn(
    args<{ start: Record<string, number | null>; effects: unknown[]; today: string; shapes?: Record<string, number> }>(),
    list(anything),
  ),
  forecastVerdict: fn(args<{ forecast: unknown; date: string; level: number }>(), nullable(text)),
  doseExplanation: fn(args<{ quality: string; effect: unknown; distance: string }>(), text),
  // Readiness from health data.
  signalStat: fn(args<{ days: HealthDay[]; signal: string; date: string }>(), anything),
  healthSummary: fn(args<{ days: HealthDay[]; date: string }>(), anything),
  usualBand: fn(args<{ values: (number | null)[] }>(), list(anything)),
  garminHrvBand: fn(args<{ days: HealthDay[] }>(), list(anything)),
  sevenDayMean: fn(args<{ values: (number | null)[] }>(), list(nullable(num))),
  healthPeriods: fn(args<{ days: HealthDay[]; date: string; stored?: string | null }>(), anything),
  recoveryCard: fn(
    args<{ days: HealthDay[]; date: string; part: 'tiles' | 'charts' | 'all'; period?: string | null }>(),
    anything,
  ),
  matchRunsToPlan: fn(args<{ sessions: PlannedSession[]; activities: Activity[] }>(), dict(text)),
  zoneBoundaries: fn(args<{ vdot: number }>(), list(anything)),
  paceZoneSeconds: fn(args<SamplesArg & { vdot: number }>(), dict(num)),
  plannedZoneSeconds: fn(args<{ workout: Workout; vdot: number }>(), dict(num)),
  compareRun: fn(
    args<{ session: PlannedSession; activity: Activity; vdot: number } & FileArg>(),
    anything,
  ),
  activityDetail: fn(args<Record<string, unknown>>(), anything),
  workoutProfile: fn(
    args<{ session: PlannedSession; vdot: number; axis: 'time' | 'distance'; lthr?: number | null }>(),
    anything,
  ),
  kmSplits: fn(args<SamplesArg>(), list(anything)),
  runTrace: fn(args<SamplesArg>(), list(anything)),
  // The session panel and its editor.
  sessionDetail: fn(
    args<{
      session: PlannedSession;
      vdot: number;
      lthr?: number | null;
      entry?: Record<string, unknown> | null;
      done?: { activityId: string; distanceM: number; movingTimeS: number } | null;
    }>(),
    anything,
  ),
  sessionEditorStepUnit: fn(args<{ step: object; unit: 'km' | 'min'; vdot: number }>(), anything),
  sessionEditorSummary: fn(
    args<{ type: string; workout: Workout; vdot: number }>(),
    obj({ totals: text, approx: text, title: nullable(text), steps: num }),
  ),
  sessionEditorZones: fn(args<{ vdot: number }>(), list(obj({ zone: text, label: text, pace: text }))),
  ...workspaceFunctionShapes(),
} as const;

type Shapes = typeof coreFunctionShapes;
export type CoreFunctionName = keyof Shapes;

// Name → argument and result types of every core function.
export type CoreFunctions = {
  [N in CoreFunctionName]: { args: Infer<Shapes[N]['args']>; result: Infer<Shapes[N]['result']> };
};
export type CoreArgs<N extends CoreFunctionName> = CoreFunctions[N]['args'];
export type CoreResult<N extends CoreFunctionName> = CoreFunctions[N]['result'];
