// The one place the shell asks the core for derived data: effort filling, the
// change history and its undo button, local application of a change, the texts
// built from loaded data. Views and actions get numbers and texts from here and
// never compute them themselves.
//
// Today this calls the core's stateless functions, sending what each needs. When the
// core's workspace (one object holding the loaded data and caching what is derived
// from it) is available, this module switches to it; its callers do not change.
import type {
  Activity,
  ActivityRow,
  Core,
  FitnessTest,
  HealthDay,
  HostCommand,
  Plan,
  PlanChange,
  Result,
  Settings,
  WeekEdits,
} from '../bridge';
import { ok } from '../bridge';

export interface UndoButton {
  text: string;
  tooltip: string;
  enabled: boolean;
}

// What the top bar says about the loaded activities.
export interface ActivitySpan {
  count: number;
  firstDate: string;
  lastDate: string;
  fromGarmin: boolean;
}

export interface PlanData {
  plan: Plan;
  weekEdits: Record<string, WeekEdits>;
  tests: FitnessTest[];
}

export interface Recorded {
  history: PlanChange[];
  recorded: boolean;
  commands: HostCommand[];
}

export interface Undone {
  history: PlanChange[];
  change: PlanChange | null;
  commands: HostCommand[];
}

export interface Workspace {
  startupSettingWrites(settings: Settings): Result<{ key: string; value: string }[]>;
  fillEfforts(rows: ActivityRow[], health: HealthDay[], settings: Settings): Result<Activity[]>;
  activitySpan(activities: Activity[]): Result<ActivitySpan | null>;
  undoButton(history: PlanChange[]): Result<UndoButton>;
  recordChange(history: PlanChange[], change: PlanChange): Result<Recorded>;
  undoChange(history: PlanChange[]): Result<Undone>;
  applyChangeLocally(data: PlanData, change: PlanChange): Result<PlanData>;
  raceDeletionChange(plan: Plan, raceId: string): Result<PlanChange>;
  failureText(failure: string, error: string): string;
  weekStartOf(date: string): Result<string>;
  weekHeading(date: string): Result<string>;
}

const DEFAULT_MAX_HR = 190;
const DEFAULT_RESTING_HR = 60;

// The resting heart rate effort filling uses: the middle of the plausible resting
// values (above 25 bpm) of the loaded health days, or 60 without any.
// TODO(workspace): the core workspace fills efforts itself; drop this then.
function restingHeartRate(health: HealthDay[]): number {
  const values = health
    .map((day) => day.restingHr)
    .filter((hr): hr is number => typeof hr === 'number' && hr > 25)
    .sort((a, b) => a - b);
  return values.length === 0 ? DEFAULT_RESTING_HR : values[Math.floor(values.length / 2)];
}

function maxHeartRate(settings: Settings): number {
  const value = Number(settings.hr_max);
  return settings.hr_max && Number.isFinite(value) ? value : DEFAULT_MAX_HR;
}

export function createWorkspace(core: Core): Workspace {
  const dateOf = (startLocal: string) => startLocal.slice(0, 10);
  return {
    startupSettingWrites: (settings) => core.call('startupSettingWrites', { settings }),

    fillEfforts(rows, health, settings) {
      const activities: Activity[] = [];
      for (const row of rows) {
        const converted = core.call('toActivity', { row });
        if (!converted.ok) return converted;
        activities.push(converted.value);
      }
      const garmin = core.call('fillGarminEffort', { activities });
      if (!garmin.ok) return garmin;
      return core.call('fillHeartRateEffort', {
        activities: garmin.value,
        maxHr: maxHeartRate(settings),
        restingHr: restingHeartRate(health),
      });
    },

    activitySpan(activities) {
      if (activities.length === 0) return ok(null);
      // The host lists activities by start, so the first and last are the span's ends.
      const first = core.call('formatDate', { date: dateOf(activities[0].startLocal) });
      if (!first.ok) return first;
      const last = core.call('formatDate', { date: dateOf(activities[activities.length - 1].startLocal) });
      if (!last.ok) return last;
      return ok({
        count: activities.length,
        firstDate: first.value,
        lastDate: last.value,
        fromGarmin: activities.some((a) => a.id.startsWith('garmin:')),
      });
    },

    undoButton: (history) => core.call('undoButton', { history }),
    recordChange: (history, change) => core.call('recordChange', { history, change }),
    undoChange: (history) => core.call('undoChange', { history }),
    applyChangeLocally: (data, change) => core.call('applyChangeLocally', { ...data, change }) as Result<PlanData>,
    raceDeletionChange: (plan, raceId) => core.call('raceDeletionChange', { plan, raceId }),

    failureText(failure, error) {
      const text = core.call('commandFailureText', { failure, error });
      // The banner must say what failed even when the core cannot be asked.
      return text.ok ? text.value : `${failure}: ${error}`;
    },

    weekStartOf: (date) => core.call('weekStartOf', { date }),
    weekHeading(date) {
      const start = core.call('weekStartOf', { date });
      if (!start.ok) return start;
      return core.call('formatDate', { date: start.value });
    },
  };
}
