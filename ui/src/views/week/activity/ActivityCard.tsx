import { useEffect, useMemo, useState } from 'react';
import type { ActivityDetail } from '../../../shell/session_calls';
import '../../../styles/week_session.css';
import type { ViewProps } from '../../view_props';
import { RunChart } from './RunChart';
import { Tiles } from '../../../widgets/Tiles';

type FileState = { kind: 'reading' } | { kind: 'read'; hasFile: boolean; error: string | null };

// The detail card of a done activity: it reads and decodes the activity's file each
// time it opens (the core keeps the decoded file under the activity's id), then
// shows what the core writes for the activity and the planned run it matches; the
// planned run's title opens that session.
export function ActivityCard({
  view,
  activityId,
  onOpenSession,
  onClose,
}: {
  view: ViewProps;
  activityId: string;
  onOpenSession(sessionId: string): void;
  onClose(): void;
}) {
  const { state, actions, workspace } = view;
  const calls = workspace.session;
  const [file, setFile] = useState<FileState & { id: string }>({ kind: 'reading', id: activityId });
  // A file the core still holds from an earlier opening is shown without a new read.
  const held = useMemo(() => {
    const card = calls.activityCard(activityId, true, null);
    return card.ok && card.value.fileHeld;
  }, [calls, activityId]);

  useEffect(() => {
    if (held) return;
    let live = true;
    setFile({ kind: 'reading', id: activityId });
    void (async () => {
      const ids = await actions.activityFileIds();
      const hasFile = ids.ok && ids.value.includes(activityId);
      let error: string | null = ids.ok ? null : ids.error;
      if (hasFile) {
        const bytes = await actions.readActivityFile(activityId);
        if (!bytes.ok) error = bytes.error;
        else {
          const opened = calls.openActivity(activityId, bytes.value);
          if (!opened.ok) error = opened.error;
        }
      }
      if (live) setFile({ kind: 'read', hasFile, error, id: activityId });
    })();
    return () => {
      live = false;
    };
  }, [actions, calls, activityId, held]);

  const read: FileState | null = held
    ? { kind: 'read', hasFile: true, error: null }
    : file.kind === 'read' && file.id === activityId
      ? file
      : null;
  const card = useMemo(
    () => (read && read.kind === 'read' ? calls.activityCard(activityId, read.hasFile, read.error) : null),
    // eslint-disable-next-line react-hooks/exhaustive-deps
    [calls, activityId, held, file, state.plan, state.edits, state.activities.list],
  );

  return (
    <section className="card activity-card" aria-label="Activity" data-activity-card={activityId}>
      {!card ? (
        <div className="session-head">
          <p className="muted">Reading the activity file…</p>
          <button type="button" className="button" onClick={onClose}>
            Close
          </button>
        </div>
      ) : card.ok ? (
        <Detail detail={card.value.detail} onOpenSession={onOpenSession} onClose={onClose} />
      ) : (
        <div className="session-head">
          <p className="tone-critical">This activity could not be shown: {card.error}</p>
          <button type="button" className="button" onClick={onClose}>
            Close
          </button>
        </div>
      )}
    </section>
  );
}

function Detail({
  detail: d,
  onOpenSession,
  onClose,
}: {
  detail: ActivityDetail;
  onOpenSession(sessionId: string): void;
  onClose(): void;
}) {
  const planned = d.head.planned;
  const [table, setTable] = useState<'splits' | 'laps'>('splits');
  const splits = d.splits;
  const showLaps = splits ? (splits.switch ? table === 'laps' : splits.splits === null) : false;
  return (
    <>
      <header className="session-head">
        <div>
          <p className="kicker">{d.head.kicker}</p>
          <h3 className="session-title">{d.head.title}</h3>
          <p className="muted">
            {d.head.when}
            {planned && (
              <>
                {planned.text}
                <button
                  type="button"
                  className="link-button planned-title"
                  onClick={() => onOpenSession(planned.sessionId)}
                >
                  {planned.title}
                </button>
              </>
            )}
          </p>
        </div>
        <button type="button" className="button" onClick={onClose}>
          Close
        </button>
      </header>
      <Tiles tiles={d.tiles} />
      {d.comparison && (
        <section aria-label={d.comparison.title.text}>
          <h4>{d.comparison.title.text}</h4>
          <table className="data-table">
            <thead>
              <tr>
                {d.comparison.columns.map((c) => (
                  <th key={c}>{c}</th>
                ))}
              </tr>
            </thead>
            <tbody>
              {d.comparison.rows.map((r) => (
                <tr key={r.label}>
                  <th scope="row">{r.label}</th>
                  <td className="mono">{r.planned}</td>
                  <td className="mono">{r.done}</td>
                  <td className="mono">{r.difference}</td>
                </tr>
              ))}
            </tbody>
          </table>
          <ul className="note-list">
            {d.comparison.notes.map((n) => (
              <li key={n.text} className={n.kind === 'good' ? 'tone-good' : n.kind === 'warning' ? 'tone-warning' : ''}>
                <span aria-hidden="true">{n.kind === 'warning' ? '⚠ ' : 'ⓘ '}</span>
                {n.text}
              </li>
            ))}
          </ul>
        </section>
      )}
      {d.steps && (
        <section aria-label={d.steps.title}>
          <h4>{d.steps.title}</h4>
          <table className="data-table">
            <thead>
              <tr>
                {d.steps.columns.map((c) => (
                  <th key={c}>{c}</th>
                ))}
              </tr>
            </thead>
            <tbody>
              {d.steps.rows.map((r, i) => (
                <tr key={i}>
                  <th scope="row">{r.step}</th>
                  <td className="mono">{r.planned}</td>
                  <td className="mono">{r.target}</td>
                  <td>
                    {r.chips ? (
                      <>
                        {r.chips.map((c, j) => (
                          <span key={j} className={`chip verdict-${c.verdict ?? 'none'}`} title={c.tooltip}>
                            {c.text}
                          </span>
                        ))}{' '}
                        <span className="muted">{r.done}</span>
                      </>
                    ) : (
                      <span className="mono">{r.done}</span>
                    )}
                  </td>
                  <td className="mono">{r.hr}</td>
                </tr>
              ))}
            </tbody>
          </table>
        </section>
      )}
      {d.lapsMessage && <p className="muted">{d.lapsMessage}</p>}
      {d.fileMessage && <p className="muted">{d.fileMessage}</p>}
      {d.chart && <RunChart chart={d.chart} />}
      {d.paceZones && (
        <section aria-label={d.paceZones.title}>
          <h4>{d.paceZones.title}</h4>
          <table className="data-table">
            <thead>
              <tr>
                {d.paceZones.columns.map((c) => (
                  <th key={c}>{c}</th>
                ))}
              </tr>
            </thead>
            <tbody>
              {d.paceZones.rows.map((r) => (
                <tr key={r.zone}>
                  <th scope="row">{r.label}</th>
                  {r.planned !== null && <td className="mono">{r.planned}</td>}
                  <td className="mono">{r.done}</td>
                  <td className="mono">{r.share}</td>
                </tr>
              ))}
            </tbody>
          </table>
          <p className="muted">{d.paceZones.note}</p>
        </section>
      )}
      {splits && (
        <section aria-label={showLaps ? 'Laps' : 'Km splits'}>
          <h4>{showLaps ? 'Laps' : splits.title}</h4>
          {splits.switch && (
            <span className="segmented" role="group" aria-label="Splits or laps">
              {splits.switch.map((label, i) => {
                const key = i === 0 ? 'splits' : 'laps';
                return (
                  <button
                    key={label}
                    type="button"
                    className={`segment${table === key ? ' selected' : ''}`}
                    aria-pressed={table === key}
                    onClick={() => setTable(key)}
                  >
                    {label}
                  </button>
                );
              })}
            </span>
          )}
          <table className="data-table splits-table">
            <thead>
              <tr>
                {(showLaps ? splits.lapColumns : splits.splitColumns).map((c) => (
                  <th key={c}>{c}</th>
                ))}
              </tr>
            </thead>
            <tbody>
              {showLaps
                ? (splits.laps ?? []).map((l) => (
                    <tr key={l.lap}>
                      <th scope="row">{l.lap}</th>
                      <td className="mono">{l.distance}</td>
                      <td className="mono">{l.time}</td>
                      <td className="mono">{l.pace}</td>
                      <td className="mono">{l.hr}</td>
                    </tr>
                  ))
                : (splits.splits ?? []).map((s) => (
                    <tr key={s.km}>
                      <th scope="row">{s.km}</th>
                      <td className="mono">{s.distance}</td>
                      <td className="mono">{s.time}</td>
                      <td className="mono">{s.pace}</td>
                      <td className="mono">{s.hr}</td>
                      <td className="mono">{s.climb}</td>
                    </tr>
                  ))}
            </tbody>
          </table>
        </section>
      )}
    </>
  );
}
