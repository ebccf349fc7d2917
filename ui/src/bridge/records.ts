// The stored records and the core's result records, as they travel as JSON: the plan
// and its parts, week edits, fitness tests, activity rows, health days, planned
// sessions, findings and the change history.
import {
  anything,
  bool,
  dict,
  either,
  list,
  literal,
  nullable,
  num,
  obj,
  opt,
  text,
  type Infer,
  type Shape,
} from './shape';

export const race = obj({
  id: text,
  name: text,
  date: text,
  lane: text,
  distanceM: nullable(num),
  priority: text,
  tentative: opt(bool),
  resultTimeS: opt(num),
});
export type Race = Infer<typeof race>;

export const goal = obj({
  id: text,
  kind: literal('race', 'longTerm', 'consistency'),
  label: text,
  raceId: opt(text),
  targetTimeS: opt(num),
  distanceM: opt(num),
  byDate: opt(text),
  lane: opt(text),
  minWeeklyKm: opt(num),
});
export type Goal = Infer<typeof goal>;

export const blockFocus = obj({
  distance: text,
  emphasis: opt(text),
  stage: opt(text),
  phase: opt(text),
  runsPerWeek: opt(num),
});

export const block = obj({
  id: text,
  lane: text,
  kind: text,
  name: text,
  startWeek: text,
  weeks: num,
  startKm: num,
  peakKm: num,
  cutbackEvery: nullable(num),
  cutbackFactor: num,
  overrides: dict(num),
  notes: opt(text),
  focus: opt(blockFocus),
  runsPerWeek: opt(num),
  cutbackWeeks: opt(list(num)),
});
export type Block = Infer<typeof block>;

export const commute = obj({ kmPerWeek: num, exceptions: dict(num) });

export const plan = obj({ races: list(race), goals: list(goal), blocks: list(block), commute });
export type Plan = Infer<typeof plan>;

export const fitnessTest = obj({ id: text, date: text, distanceM: num, durationS: num, notes: opt(text) });
export type FitnessTest = Infer<typeof fitnessTest>;

// The numbers and texts of a workout are read by the core; the shell passes them on.
export const workout = obj({ steps: list(anything) });

export const plannedSession = obj({
  id: text,
  date: text,
  plannedDate: opt(text),
  sport: text,
  type: text,
  title: text,
  km: num,
  durationS: opt(num),
  workout: opt(workout),
  blockId: opt(text),
  load: opt(num),
  added: opt(bool),
  edited: opt(bool),
  chosen: opt(bool),
  note: opt(text),
});
export type PlannedSession = Infer<typeof plannedSession>;

export const choice = obj({ type: text, format: opt(num), long: opt(text) });

export const weekEdits = obj({ weekStart: text, sessions: dict(dict(anything)), added: list(plannedSession) });
export type WeekEdits = Infer<typeof weekEdits>;

// A row as the host stores it: snake_case column names.
export const activityRow = obj({
  id: text,
  start_local: text,
  sport_type: text,
  name: text,
  distance_m: nullable(num),
  moving_time_s: nullable(num),
  elapsed_time_s: nullable(num),
  relative_effort: nullable(num),
  is_commute: bool,
  is_trainer: bool,
  training_load: opt(num),
  avg_hr: opt(num),
  max_hr: opt(num),
  source: opt(text),
});
export type ActivityRow = Infer<typeof activityRow>;

// An activity as the core holds it: camelCase, with a sport group and an effort.
export const activity = obj({
  id: text,
  startLocal: text,
  sport: text,
  sourceSportType: opt(text),
  name: opt(text),
  distanceM: nullable(num),
  movingTimeS: nullable(num),
  relativeEffort: nullable(num),
  effortSource: nullable(text),
  isCommute: bool,
  source: nullable(text),
});
export type Activity = Infer<typeof activity>;

export const healthDay = obj({ date: text, restingHr: opt(num), sleepS: opt(num), hrvNight: opt(num) });
export type HealthDay = Infer<typeof healthDay>;

export const metricsEnvelope = obj({ activityId: text, version: num, json: text });

// The line beside a finding naming the method card behind its rule ("Why: Taper ·
// Research"), with the card's evidence level explained for a tooltip.
export const findingWhy = obj({ cardId: text, text, levelExplanation: text });
export type FindingWhy = Infer<typeof findingWhy>;

export const finding = obj({
  id: text,
  rule: text,
  severity: literal('critical', 'warning', 'info'),
  title: text,
  detail: text,
  fix: opt(text),
  weekStart: opt(text),
  blockId: opt(text),
  raceId: opt(text),
  goalId: opt(text),
  sessionId: opt(text),
  // Plan checks: the block fields its action button saves.
  blockAction: opt(obj({ label: text, patch: dict(anything) })),
  // The workspace's replies: the method card of the rule, when one explains it.
  why: opt(findingWhy),
});
export type Finding = Infer<typeof finding>;

export const loadModel = obj({ run: dict(num), ridePerMin: num, commutePerMin: num, gymPerMin: num });
export type LoadModel = Infer<typeof loadModel>;

export interface WeekContext {
  vdot: number;
  model?: LoadModel;
  testWeeks?: string[];
  gymPerWeek?: 0 | 1 | 2;
}

export interface PlanPart {
  goals: Goal[];
  blocks: Block[];
  races: Race[];
}

// One entry of the change history. The core reads and writes these; the shell keeps
// the list and passes it back unchanged.
export type PlanChange =
  | { kind: 'block'; before: Block | null; after: Block | null }
  | { kind: 'blocks'; before: Block[]; after: Block[]; label: string }
  | { kind: 'planPart'; before: PlanPart; after: PlanPart; label: string }
  | { kind: 'race'; before: Race | null; after: Race | null; goals: Goal[] }
  | { kind: 'goal'; before: Goal | null; after: Goal | null }
  | { kind: 'commuteKm'; before: number; after: number }
  | { kind: 'commuteException'; weekStart: string; before: number | null; after: number | null }
  | { kind: 'weekEdits'; before: WeekEdits | null; after: WeekEdits | null }
  | { kind: 'test'; before: FitnessTest | null; after: FitnessTest | null };

export const planChange = obj({
  kind: literal('block', 'blocks', 'planPart', 'race', 'goal', 'commuteKm', 'commuteException', 'weekEdits', 'test'),
  before: anything,
  after: anything,
  label: opt(text),
  weekStart: opt(text),
  goals: opt(list(goal)),
}) as Shape<unknown> as Shape<PlanChange>;

// A command the core tells the shell to issue, with the "Could not …" text shown
// when it fails.
export const hostCommand = obj({ command: text, args: dict(anything), failure: text });
export type HostCommand = Infer<typeof hostCommand>;

export const paceRange = obj({ fast: num, slow: num, middle: num, text: text });

export const numberOrNull: Shape<number | null> = nullable(num);
export const textOrNumber = either(text, num);
