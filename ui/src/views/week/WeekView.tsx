import { useCallback, useEffect, useMemo, useState } from 'react';
import type { Result, WeekView as WeekPage } from '../../bridge';
import type { ViewProps } from '../view_props';
import { DayGrid } from './DayGrid';
import { KeySessions } from './KeySessions';
import { WeekNav } from './WeekNav';
import { WeekOverview } from './WeekOverview';
import { WeekTiles } from './WeekTiles';
import { ActivityCard } from './activity/ActivityCard';
import { WeekChecksPanel } from './checks/WeekChecksPanel';
import { SessionPanel } from './session/SessionPanel';
import { weekKeyOf } from './week_keys';
import '../../styles/week.css';

const HINT =
  'Click a session to see its workout, then Edit to change it. Drag it to another day, or use Move to in its panel. ' +
  'Changes apply to this week only. Keys: ← → weeks · T this week · Esc closes.';

// One calendar week of the plan. The page comes whole from the core; the view keeps
// the open session and activity, and saves each drag, add and reset as one change.
export function WeekView(props: ViewProps) {
  const { state, actions, workspace, today } = props;
  const week = workspace.week;
  const shown = state.ui.shownWeek ?? today;
  const [openSession, setOpenSession] = useState<string | null>(null);
  const [openActivity, setOpenActivity] = useState<string | null>(null);
  const [failure, setFailure] = useState<string | null>(null);

  // Asked again whenever what the week is derived from changes; the core keeps the
  // page per revision, so an unchanged workspace answers from its cache.
  const page: Result<WeekPage> = useMemo(
    () => week.view(shown),
    // eslint-disable-next-line react-hooks/exhaustive-deps
    [week, shown, today, state.plan, state.edits, state.activities.list, state.settings.values, state.metrics.byId],
  );
  const addKinds = useMemo(() => {
    const kinds = week.addKinds();
    return kinds.ok ? kinds.value : [];
  }, [week]);

  const weekStart = page.ok ? page.value.weekStart : null;
  const go = useCallback(
    (date: string) => {
      setOpenSession(null);
      setOpenActivity(null);
      actions.openWeek(date);
    },
    [actions],
  );

  // A different week closes what was open.
  useEffect(() => {
    setOpenSession(null);
    setOpenActivity(null);
  }, [weekStart]);

  useEffect(() => {
    if (!page.ok) return;
    const { previous, next, thisWeek } = page.value;
    const onKey = (e: KeyboardEvent) => {
      const key = weekKeyOf(e);
      if (!key) return;
      if (key === 'close') {
        if (openSession === null && openActivity === null) return;
        setOpenSession(null);
        setOpenActivity(null);
      } else {
        go(key === 'previous' ? previous : key === 'next' ? next : thisWeek);
      }
      e.preventDefault();
    };
    window.addEventListener('keydown', onKey);
    return () => window.removeEventListener('keydown', onKey);
  }, [page, go, openSession, openActivity]);

  if (!page.ok) {
    return (
      <div className="week view-body">
        <p className="tone-critical">This week could not be computed: {page.error}</p>
      </div>
    );
  }
  const p = page.value;
  const edits = state.edits.weekEdits[p.weekStart] ?? null;

  async function save(made: Result<Parameters<typeof actions.saveWeekEdits>[0]>, then?: () => void) {
    if (!made.ok) {
      setFailure(made.error);
      return;
    }
    setFailure(null);
    const saved = await actions.saveWeekEdits(made.value);
    if (saved.ok) then?.();
  }

  return (
    <div className="week stack">
      <WeekNav
        heading={p.heading}
        today={today}
        hasEdits={p.hasEdits}
        onPrevious={() => go(p.previous)}
        onThisWeek={() => go(p.thisWeek)}
        onNext={() => go(p.next)}
        onGoTo={go}
        onSeason={() => actions.navigate('season')}
        onReset={() => void save(week.resetWeek(edits, p.weekStart), () => setOpenSession(null))}
      />
      {failure && (
        <p className="tone-critical" role="alert">
          {failure}
        </p>
      )}
      <WeekTiles tiles={p.tiles} onOpenBlock={actions.openBlock} />
      <WeekOverview page={p} onOpenWeek={go} onOpenSession={setOpenSession} />
      <DayGrid
        days={p.days}
        openSessionId={openSession}
        addKinds={addKinds}
        onOpenSession={(id) => {
          setOpenActivity(null);
          setOpenSession(id);
        }}
        onOpenActivity={(id) => {
          setOpenSession(null);
          setOpenActivity(id);
        }}
        onMove={(id, date) => void save(week.moveSession(edits, p.weekStart, id, date))}
        onAdd={(date, type) => {
          const added = week.addSession(edits, p.weekStart, date, type, Date.now());
          void save(
            added.ok ? { ok: true, value: added.value.edits } : added,
            () => added.ok && setOpenSession(added.value.sessionId),
          );
        }}
      />
      <p className="muted week-hint">{HINT}</p>
      {openSession && (
        <SessionPanel view={props} weekStart={p.weekStart} sessionId={openSession} onClose={() => setOpenSession(null)} />
      )}
      {openActivity && (
        <ActivityCard
          view={props}
          activityId={openActivity}
          onOpenSession={(id) => {
            setOpenActivity(null);
            setOpenSession(id);
          }}
          onClose={() => setOpenActivity(null)}
        />
      )}
      <WeekChecksPanel view={props} weekStart={p.weekStart} onOpenSession={setOpenSession} />
      <KeySessions sessions={p.keySessions} onOpen={setOpenSession} />
    </div>
  );
}
