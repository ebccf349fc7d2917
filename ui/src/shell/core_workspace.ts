import type { Core, Result } from '../bridge';
import { ok } from '../bridge';
import type { Changed, PlanData, Workspace } from './workspace';
import { sharedCalls } from './workspace_calls';

// Over the core's workspace: the loaded data and the undo history live inside
// core.wasm; each call sends only what changed, and the held copy is read back
// after a load or a change.
export function createCoreWorkspace(core: Core): Workspace {
  const shared = sharedCalls(core);

  function heldPlan(): Result<PlanData> {
    const held = core.call('workspaceData', {});
    if (!held.ok) return held;
    const { plan, weekEdits, fitnessTests } = held.value;
    return ok({ plan, weekEdits, tests: fitnessTests });
  }

  return {
    ...shared,
    load(input) {
      const loaded = core.call('workspaceLoad', input);
      if (!loaded.ok) return loaded;
      const data = heldPlan();
      if (!data.ok) return data;
      const activities = core.call('workspaceActivities', {});
      if (!activities.ok) return activities;
      const span = shared.activitySpan(activities.value.activities);
      if (!span.ok) return span;
      const undo = core.call('workspaceUndoButton', {});
      if (!undo.ok) return undo;
      return ok({ ...data.value, activities: activities.value.activities, activitySpan: span.value, undo: undo.value });
    },
    change(change): Result<Changed> {
      const changed = core.call('workspaceChange', { change });
      if (!changed.ok) return changed;
      const data = heldPlan();
      if (!data.ok) return data;
      const { recorded, commands, undo } = changed.value;
      return ok({ recorded, data: data.value, commands, undo });
    },
    undo(): Result<Changed> {
      const undone = core.call('workspaceUndo', {});
      if (!undone.ok) return undone;
      const data = heldPlan();
      if (!data.ok) return data;
      const { change, commands, undo } = undone.value;
      return ok({ recorded: change !== null, data: data.value, commands, undo });
    },
    setFindingIgnored(findingId, ignored) {
      const set = core.call('workspaceSetFindingIgnored', { findingId, ignored });
      return set.ok ? ok(null) : set;
    },
  };
}
