import type { Activity, Core, Plan, Result, Settings } from '../bridge';
import { ok } from '../bridge';
import { macroCalls } from './macro_calls';
import { shareCalls } from './share_calls';
import { weekCalls } from './week_calls';
import { sessionCalls } from './session_calls';
import { settingsCalls } from './settings_calls';
import type { ActivitySpan } from './workspace';

export const NOT_LOADED = 'The plan has not been loaded yet.';

// The calls both implementations make the same way.
export function sharedCalls(core: Core) {
  const dateOf = (startLocal: string) => startLocal.slice(0, 10);
  return {
    macro: macroCalls(core),
    share: shareCalls(core),
    week: weekCalls(core),
    session: sessionCalls(core),
    settings: settingsCalls(core),
    startupSettingWrites: (settings: Settings) => core.call('startupSettingWrites', { settings }),
    raceDeletionChange: (plan: Plan, raceId: string) => core.call('raceDeletionChange', { plan, raceId }),
    failureText(failure: string, error: string): string {
      const text = core.call('commandFailureText', { failure, error });
      // The banner must say what failed even when the core cannot be asked.
      return text.ok ? text.value : `${failure}: ${error}`;
    },
    addDays: (date: string, days: number) => core.call('addDays', { date, days }),
    weekStartOf: (date: string) => core.call('weekStartOf', { date }),
    weekHeading(date: string): Result<string> {
      const start = core.call('weekStartOf', { date });
      if (!start.ok) return start;
      return core.call('formatDate', { date: start.value });
    },
    activitySpan(activities: Activity[]): Result<ActivitySpan | null> {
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
  };
}

