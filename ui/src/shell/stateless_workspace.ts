import type { Activity, ActivityRow, Core, HealthDay, HostCommand, PlanChange, Result, Settings } from '../bridge';
import { fail, ok } from '../bridge';
import type { Changed, PlanData, UndoButton, Workspace } from './workspace';
import { NOT_LOADED, sharedCalls } from './workspace_calls';

const DEFAULT_MAX_HR = 190;
const DEFAULT_RESTING_HR = 60;

// The resting heart rate effort filling uses: the middle of the plausible resting
// values (above 25 bpm) of the loaded health days, or 60 without any. (The core's
// workspace does this itself.)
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

// Over the stateless functions: the history and the loaded plan are kept here and
// sent with each call.
export function createStatelessWorkspace(core: Core): Workspace {
  const shared = sharedCalls(core);
  let history: PlanChange[] = [];
  let data: PlanData | null = null;

  const undoButton = (changes: PlanChange[]) => core.call('undoButton', { history: changes });

  function fillEfforts(rows: ActivityRow[], health: HealthDay[], settings: Settings): Result<Activity[]> {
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
  }

  // Applies a change to the held copy and, when that worked, takes the new history.
  function apply(change: PlanChange, nextHistory: PlanChange[], commands: HostCommand[]): Result<Changed> {
    if (!data) return fail(NOT_LOADED);
    const applied = core.call('applyChangeLocally', { ...data, change });
    if (!applied.ok) return applied;
    const undo = undoButton(nextHistory);
    if (!undo.ok) return undo;
    data = applied.value as PlanData;
    history = nextHistory;
    return ok({ recorded: true, data, commands, undo: undo.value });
  }

  const unchangedUndo = (): UndoButton => {
    const undo = undoButton(history);
    return undo.ok ? undo.value : { text: 'Undo', tooltip: 'Nothing to undo', enabled: false };
  };

  return {
    ...shared,
    load(input) {
      const activities = fillEfforts(input.activities, input.healthDays, input.settings);
      if (!activities.ok) return activities;
      const span = shared.activitySpan(activities.value);
      if (!span.ok) return span;
      const undo = undoButton(history);
      if (!undo.ok) return undo;
      data = {
        plan: input.plan,
        weekEdits: Object.fromEntries(input.weekEdits.map((e) => [e.weekStart, e])),
        tests: [...input.fitnessTests].sort((a, b) => (a.date < b.date ? -1 : a.date > b.date ? 1 : 0)),
      };
      return ok({ ...data, activities: activities.value, activitySpan: span.value, undo: undo.value });
    },
    change(change) {
      if (!data) return fail(NOT_LOADED);
      const recorded = core.call('recordChange', { history, change });
      if (!recorded.ok) return recorded;
      if (!recorded.value.recorded) return ok({ recorded: false, data, commands: [], undo: unchangedUndo() });
      return apply(change, recorded.value.history, recorded.value.commands);
    },
    undo() {
      if (!data) return fail(NOT_LOADED);
      const undone = core.call('undoChange', { history });
      if (!undone.ok) return undone;
      if (undone.value.change === null) return ok({ recorded: false, data, commands: [], undo: unchangedUndo() });
      return apply(undone.value.change, undone.value.history, undone.value.commands);
    },
    // The stateless functions take the ignored ids as an argument when they need them.
    setFindingIgnored: () => ok(null),
  };
}

