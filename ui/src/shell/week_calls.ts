import type { Core, PlannedSession, Result, WeekContext, WeekEdits, WeekView } from '../bridge';
import { fail, ok } from '../bridge';

// What the week view asks the core for: the whole page of a week from the core's
// workspace, and the week edits a drag, an add or a reset makes. Every text and
// number shown comes from here; the view lays it out and saves the records these
// answer as one change each.

export interface AddKind {
  type: string;
  label: string;
  km: number;
}

export interface WeekCalls {
  view(weekStart: string): Result<WeekView>;
  // The Monday of a day.
  weekStartOf(date: string): Result<string>;
  // The week's record with the session moved to `date` (the same record when it
  // already lies there).
  moveSession(edits: WeekEdits | null, weekStart: string, sessionId: string, date: string): Result<WeekEdits>;
  addKinds(): Result<AddKind[]>;
  // The week's record with a new session of `type` on `date`, and the new session's id.
  addSession(
    edits: WeekEdits | null,
    weekStart: string,
    date: string,
    type: string,
    nowMs: number,
  ): Result<{ edits: WeekEdits; sessionId: string }>;
  resetWeek(edits: WeekEdits | null, weekStart: string): Result<WeekEdits>;
}

export function weekCalls(core: Core): WeekCalls {
  // Fixed for the life of the core: asked once.
  let kinds: AddKind[] | null = null;

  const recordOf = (edits: WeekEdits | null, weekStart: string): Result<WeekEdits> =>
    edits ? ok(edits) : core.call('emptyWeekEdits', { weekStart });

  function sessionOf(weekStart: string, sessionId: string): Result<PlannedSession> {
    const weeks = core.call('workspaceWeeks', { from: weekStart, count: 1 });
    if (!weeks.ok) return weeks;
    const session = weeks.value.weeks[0]?.sessions.find((s) => s.id === sessionId);
    return session ? ok(session) : fail(`The session ${sessionId} is not in this week.`);
  }

  return {
    view: (weekStart) => core.call('workspaceWeekView', { weekStart }),
    weekStartOf: (date) => core.call('weekStartOf', { date }),
    moveSession(edits, weekStart, sessionId, date) {
      const record = recordOf(edits, weekStart);
      if (!record.ok) return record;
      const session = sessionOf(weekStart, sessionId);
      if (!session.ok) return session;
      return core.call('moveSession', { edits: record.value, session: session.value, date });
    },
    addKinds() {
      if (kinds) return ok(kinds);
      const listed = core.call('addSessionKinds', {});
      if (listed.ok) kinds = listed.value;
      return listed;
    },
    addSession(edits, weekStart, date, type, nowMs) {
      const record = recordOf(edits, weekStart);
      if (!record.ok) return record;
      const data = core.call('workspaceData', {});
      if (!data.ok) return data;
      const context = core.call('trainingContext', {});
      if (!context.ok) return context;
      const id = core.call('generatedId', { prefix: 's', nowMs, random: Math.random() });
      if (!id.ok) return id;
      const added = core.call('addSession', {
        edits: record.value,
        plan: data.value.plan,
        context: context.value.weekContext as WeekContext,
        id: id.value,
        date,
        type,
      });
      if (!added.ok) return added;
      return ok({ edits: added.value.edits, sessionId: added.value.session.id });
    },
    resetWeek(edits, weekStart) {
      const record = recordOf(edits, weekStart);
      if (!record.ok) return record;
      return core.call('resetWeek', { edits: record.value });
    },
  };
}
