import type { Core, FindingWhy, PlannedSession, Result, WeekEdits } from '../bridge';
import { ok } from '../bridge';

// What the week view's session panel, session editor, week checks and activity card
// ask the core: the panel's data from the workspace, the edit operations that make a
// week's new record (saved by the shell as one undoable change), and the editor's
// conversions and totals. Every number and text shown comes from here.

export type Zone = 'E' | 'M' | 'H' | 'T' | 'I' | 'R' | 'jog' | 'test' | 'hill';
export type StepKind = 'warmup' | 'work' | 'recovery' | 'cooldown' | 'steady';

export interface Step {
  kind: StepKind;
  zone: Zone;
  distanceM?: number;
  durationS?: number;
}
export interface RepeatGroup {
  kind: 'repeat';
  times: number;
  steps: Step[];
}
export type WorkoutItem = Step | RepeatGroup;
export interface Workout {
  steps: WorkoutItem[];
}

export interface Tile {
  label: string;
  value: string;
  note: string | null;
}
export interface StepRow {
  kind: 'step';
  step: string;
  amount: string;
  zone: string;
  pace: string;
  hr: string | null;
}
export interface RepeatRow {
  kind: 'repeat';
  label: string;
  steps: StepRow[];
}

export interface SessionDetail {
  sessionId: string;
  head: { kind: string; title: string; when: string; editorWhen: string };
  moveTo: { date: string; label: string; current: boolean }[];
  tiles: Tile[];
  done: { label: string; text: string; share: string | null; link: string; activityId: string } | null;
  note: string | null;
  steps: (StepRow | RepeatRow)[] | null;
  pacesLine: string | null;
  noSteps: string | null;
  editor: {
    hasSteps: boolean;
    kmField: boolean;
    km: number;
    minutes: number;
    reset: { label: string; tooltip: string } | null;
  };
}

export interface Choice {
  type: string;
  format?: number;
  long?: string;
}
export interface AlternativeOption {
  title: string;
  summary: string;
  km: string;
  duration: string;
  benefit: string | null;
  choice: Choice | null;
  plans: boolean;
  current: boolean;
}
export interface Alternatives {
  current: string;
  back: string | null;
  formatsTitle: string;
  formats: AlternativeOption[];
  othersTitle: string;
  others: AlternativeOption[];
}

export interface SessionPanelData {
  weekStart: string;
  session: PlannedSession;
  edits: WeekEdits;
  vdot: number;
  lthr: number | null;
  detail: SessionDetail;
  alternatives: Alternatives | null;
}

export interface WeekFinding {
  id: string;
  rule: string;
  severity: 'critical' | 'warning' | 'info';
  title: string;
  detail: string;
  fix?: string;
  sessionId?: string;
  blockId?: string;
  action?: { kind: 'move' | 'swap'; sessionId: string; toDate: string; withSessionId?: string; label: string };
  why?: FindingWhy;
  ignored: boolean;
}
export interface WeekChecksData {
  findings: WeekFinding[];
  panel: {
    active: number;
    ignored: number;
    subtitle: string;
    blockHeading: string | null;
    blockFindings: WeekFinding[];
    emptyText: string | null;
  };
}

export interface EditorSummary {
  totals: string;
  approx: string;
  title: string | null;
  steps: number;
}
export interface ZoneChoice {
  zone: Zone;
  label: string;
  pace: string;
}

export interface ActivityCardData {
  sessionId: string | null;
  weekStart: string;
  // The file was held from an earlier opening: the card needs no new read.
  fileHeld: boolean;
  // The card as the core writes it (activityDetail).
  detail: ActivityDetail;
}
export interface ActivityDetail {
  head: { kicker: string; title: string; when: string; planned: { text: string; title: string; sessionId: string } | null };
  tiles: { label: string; value: string; note: string | null; method?: string }[];
  comparison: {
    title: { text: string; method: string };
    columns: string[];
    rows: { label: string; planned: string; done: string; difference: string }[];
    notes: { kind: 'good' | 'info' | 'warning'; text: string }[];
  } | null;
  steps: {
    title: string;
    columns: string[];
    rows: {
      step: string;
      planned: string;
      target: string;
      done: string;
      chips: { text: string; tooltip: string; verdict: string | null }[] | null;
      hr: string;
    }[];
  } | null;
  lapsMessage: string | null;
  fileMessage: string | null;
  chart: {
    title: string;
    subtitle: ({ text: string } | { swatch: 'pace' | 'hr' })[];
    points: TracePoint[];
    paceScale: { fast: number; slow: number } | null;
    hrScale: { lo: number; hi: number } | null;
  } | null;
  paceZones: {
    title: string;
    columns: string[];
    rows: { zone: string; label: string; planned: string | null; done: string; share: string }[];
    note: string;
  } | null;
  splits: {
    title: string;
    switch: string[] | null;
    splitColumns: string[];
    splits: { km: number; distance: string; time: string; pace: string; hr: string; climb: string }[] | null;
    lapColumns: string[];
    laps: { lap: number; distance: string; time: string; pace: string; hr: string }[] | null;
  } | null;
}
export interface TracePoint {
  km: number;
  t: number;
  pace: number | null;
  hr: number | null;
  label: string;
  paceText: string;
  hrText: string;
}

type Edits = WeekEdits;

export interface SessionCalls {
  panel(weekStart: string, sessionId: string): Result<SessionPanelData>;
  weekSessions(weekStart: string): Result<PlannedSession[]>;
  weekChecks(weekStart: string): Result<WeekChecksData>;
  openActivity(id: string, bytes: string): Result<{ records: number; laps: number; messages: string[] }>;
  activityCard(activityId: string, hasFile: boolean, fileError: string | null): Result<ActivityCardData>;
  profile(session: PlannedSession, vdot: number, axis: 'time' | 'distance', lthr: number | null): Result<unknown>;
  stepUnit(step: Step, unit: 'km' | 'min', vdot: number): Result<Step>;
  editorSummary(type: string, workout: Workout, vdot: number): Result<EditorSummary>;
  zones(vdot: number): Result<ZoneChoice[]>;
  move(edits: Edits, session: PlannedSession, date: string): Result<Edits>;
  swap(edits: Edits, first: PlannedSession, second: PlannedSession): Result<Edits>;
  remove(edits: Edits, session: PlannedSession): Result<Edits>;
  reset(edits: Edits, session: PlannedSession): Result<Edits>;
  save(
    edits: Edits,
    session: PlannedSession,
    form: { title: string; workout: Workout | null; km: string; minutes: string },
  ): Result<Edits>;
  choose(edits: Edits, sessionId: string, choice: Choice | null): Result<Edits>;
}

export function sessionCalls(core: Core): SessionCalls {
  return {
    panel: (weekStart, sessionId) =>
      core.call('workspaceSessionDetail', { weekStart, sessionId }) as Result<SessionPanelData>,
    weekSessions(weekStart) {
      const weeks = core.call('workspaceWeeks', { from: weekStart, count: 1 });
      return weeks.ok ? ok(weeks.value.weeks[0]?.sessions ?? []) : weeks;
    },
    weekChecks: (weekStart) => core.call('workspaceWeekChecks', { weekStart }) as Result<WeekChecksData>,
    openActivity: (id, bytes) => core.call('workspaceOpenActivity', { id, bytes }),
    activityCard: (activityId, hasFile, fileError) =>
      core.call('workspaceActivityCard', fileError === null ? { activityId, hasFile } : { activityId, hasFile, fileError }) as Result<ActivityCardData>,
    profile: (session, vdot, axis, lthr) => core.call('workoutProfile', { session, vdot, axis, lthr }),
    stepUnit: (step, unit, vdot) => core.call('sessionEditorStepUnit', { step, unit, vdot }) as Result<Step>,
    editorSummary: (type, workout, vdot) => core.call('sessionEditorSummary', { type, workout, vdot }),
    zones: (vdot) => core.call('sessionEditorZones', { vdot }) as Result<ZoneChoice[]>,
    move: (edits, session, date) => core.call('moveSession', { edits, session, date }),
    swap: (edits, first, second) => core.call('swapSessions', { edits, first, second }),
    remove: (edits, session) => core.call('deleteSession', { edits, session }),
    reset: (edits, session) => core.call('resetSession', { edits, session }),
    save: (edits, session, form) =>
      core.call('saveSessionEdit', {
        edits,
        session,
        title: form.title,
        ...(form.workout ? { workout: form.workout } : {}),
        km: form.km,
        minutes: form.minutes,
      }),
    choose: (edits, sessionId, choice) => core.call('setSessionChoice', { edits, sessionId, choice }),
  };
}
