import { useMemo, useState } from 'react';
import type { WeekEdits } from '../../../bridge';
import type { WeekFinding } from '../../../shell/session_calls';
import { FindingWhyLine } from '../../../widgets/FindingWhyLine';
import '../../../styles/macro.css';
import '../../../styles/week_session.css';
import { useAfterPaint } from '../../use_after_paint';
import type { ViewProps } from '../../view_props';

const SEVERITY = { critical: 'Must fix', warning: 'Warning', info: 'Note' } as const;

// "Week checks": the findings of the shown week after the user's edits. A finding can
// be ignored (and un-ignored); its move or swap is stored as one change of the week.
// Under the day grid, they follow another week one painted frame behind; an edit of
// the week shows in the frame that makes it.
export function WeekChecksPanel({
  view,
  weekStart: shownWeek,
  onOpenSession,
}: {
  view: ViewProps;
  weekStart: string;
  onOpenSession(id: string): void;
}) {
  const weekStart = useAfterPaint(shownWeek);
  const { state, actions, workspace } = view;
  const calls = workspace.session;
  const [showIgnored, setShowIgnored] = useState(false);
  const [error, setError] = useState<string | null>(null);
  const checks = useMemo(
    () => calls.weekChecks(weekStart),
    // eslint-disable-next-line react-hooks/exhaustive-deps
    [calls, weekStart, state.plan, state.edits, state.activities.list, state.settings],
  );

  if (!checks.ok) {
    return (
      <section className="card week-checks" aria-label="Week checks">
        <h3 className="card-title">Week checks</h3>
        <p className="tone-critical">The week could not be checked: {checks.error}</p>
      </section>
    );
  }
  const { findings, panel } = checks.value;
  const shown = findings.filter((f) => showIgnored || !f.ignored);

  const applyAction = (f: WeekFinding) => {
    const action = f.action;
    if (!action) return;
    const sessions = calls.weekSessions(weekStart);
    if (!sessions.ok) return setError(sessions.error);
    const session = sessions.value.find((s) => s.id === action.sessionId);
    const other = sessions.value.find((s) => s.id === action.withSessionId);
    if (!session || (action.kind === 'swap' && !other)) return setError('The sessions of this finding have changed.');
    const edits: WeekEdits = state.edits.weekEdits[weekStart] ?? { weekStart, sessions: {}, added: [] };
    const next = action.kind === 'swap' ? calls.swap(edits, session, other!) : calls.move(edits, session, action.toDate);
    if (!next.ok) return setError(next.error);
    setError(null);
    void actions.saveWeekEdits(next.value);
  };

  return (
    <section className="card week-checks findings" aria-label="Week checks">
      <h3 className="card-title">Week checks</h3>
      <p className="muted card-subtitle">
        {panel.subtitle}
        {panel.ignored > 0 && (
          <>
            {' '}
            <button type="button" className="link-button" onClick={() => setShowIgnored((v) => !v)}>
              {showIgnored ? 'hide' : 'show'}
            </button>
          </>
        )}
      </p>
      {shown.length > 0 && (
        <ul className="finding-list">
          {shown.map((f) => (
            <li key={f.id} className={`finding tone-border-${f.severity}`} data-finding-id={f.id}>
              <div className="finding-head">
                <span className={`severity tone-${f.severity}`}>
                  {SEVERITY[f.severity]}
                  {f.ignored ? ' · ignored' : ''}
                </span>
                {f.sessionId ? (
                  <button type="button" className="finding-title link-like" onClick={() => onOpenSession(f.sessionId!)}>
                    {f.title}
                  </button>
                ) : (
                  <span className="finding-title">{f.title}</span>
                )}
              </div>
              {f.fix && <p className="finding-fix">Suggestion: {f.fix}</p>}
              <details className="finding-details">
                <summary>Details</summary>
                <p>{f.detail}</p>
              </details>
              <FindingWhyLine why={f.why} />
              <div className="button-row">
                {f.action && !f.ignored && (
                  <button type="button" className="button" onClick={() => applyAction(f)}>
                    {f.action.label}
                  </button>
                )}
                <button type="button" className="button" onClick={() => void actions.setFindingIgnored(f.id, !f.ignored)}>
                  {f.ignored ? 'Un-ignore' : 'Ignore'}
                </button>
              </div>
            </li>
          ))}
        </ul>
      )}
      {panel.emptyText && <p className="muted">{panel.emptyText}</p>}
      {panel.blockHeading && (
        <>
          <h4>{panel.blockHeading}</h4>
          <ul className="finding-list">
            {panel.blockFindings.map((f) => (
              <li key={f.id} className={`finding tone-border-${f.severity}`} data-finding-id={f.id}>
                <div className="finding-head">
                  <span className={`severity tone-${f.severity}`}>{SEVERITY[f.severity]}</span>
                  <span className="finding-title">{f.title}</span>
                </div>
                {f.fix && <p className="finding-fix">Suggestion: {f.fix}</p>}
                <FindingWhyLine why={f.why} />
                {f.blockId && (
                  <button type="button" className="link-button" onClick={() => actions.openBlock(f.blockId!)}>
                    Open the block in Macro plan ↗
                  </button>
                )}
              </li>
            ))}
          </ul>
        </>
      )}
      {error && <p className="tone-critical">{error}</p>}
    </section>
  );
}
