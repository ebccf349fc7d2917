import { useMemo, useState } from 'react';
import '../../styles/week_session.css';
import { Card } from '../../widgets/Card';
import type { ViewProps } from '../view_props';
import { ActivityCard } from './activity/ActivityCard';
import { WeekChecksPanel } from './checks/WeekChecksPanel';
import { SessionPanel } from './session/SessionPanel';

// A plain list of the shown week until the week page replaces it: each session and
// each done activity as a button opening its panel, and the week's checks.
export function WeekView(view: ViewProps) {
  const { state, workspace, today } = view;
  const heading = workspace.weekHeading(state.ui.shownWeek ?? today);
  const monday = workspace.weekStartOf(state.ui.shownWeek ?? today);
  const weekStart = monday.ok ? monday.value : today;
  const [sessionId, setSessionId] = useState<string | null>(null);
  const [activityId, setActivityId] = useState<string | null>(null);
  const sessions = useMemo(
    () => workspace.session.weekSessions(weekStart),
    // eslint-disable-next-line react-hooks/exhaustive-deps
    [workspace, weekStart, state.plan, state.edits],
  );
  const sunday = workspace.addDays(weekStart, 6);
  const done = (state.activities.list ?? []).filter((a) => {
    const date = a.startLocal.slice(0, 10);
    return date >= weekStart && sunday.ok && date <= sunday.value && date <= today;
  });

  return (
    <div className="stack">
      <Card title={heading.ok ? `Week of ${heading.value}` : 'Week'}>
        {!sessions.ok ? (
          <p className="tone-critical">This week could not be computed: {sessions.error}</p>
        ) : (
          <div className="week-list">
            {sessions.value.map((s) => (
              <button
                key={s.id}
                type="button"
                className="option"
                data-session-id={s.id}
                onClick={() => {
                  setActivityId(null);
                  setSessionId(s.id);
                }}
              >
                <span className="option-title">{s.title}</span>
                <span className="muted">{s.date}</span>
              </button>
            ))}
            {done.map((a) => (
              <button
                key={a.id}
                type="button"
                className="option"
                data-activity-id={a.id}
                onClick={() => {
                  setSessionId(null);
                  setActivityId(a.id);
                }}
              >
                <span className="option-title">✓ {a.name}</span>
              </button>
            ))}
          </div>
        )}
      </Card>
      {sessionId && (
        <SessionPanel view={view} weekStart={weekStart} sessionId={sessionId} onClose={() => setSessionId(null)} />
      )}
      {activityId && <ActivityCard view={view} activityId={activityId} onClose={() => setActivityId(null)} />}
      <WeekChecksPanel view={view} weekStart={weekStart} onOpenSession={setSessionId} />
    </div>
  );
}
