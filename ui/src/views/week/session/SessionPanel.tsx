import { useEffect, useMemo, useState } from 'react';
import type { WeekEdits } from '../../../bridge';
import type { Alternatives, AlternativeOption, SessionDetail, SessionPanelData } from '../../../shell/session_calls';
import '../../../styles/week_session.css';
import type { ViewProps } from '../../view_props';
import { ActivityCard } from '../activity/ActivityCard';
import { SessionEditor } from './SessionEditor';
import { WorkoutProfile, type Profile } from './WorkoutProfile';
import { Tiles } from '../../../widgets/Tiles';

// One session of the shown week: its detail, or the step editor after "Edit". Every
// change (a move, a save, a delete, a reset, a variant) is the week's new record,
// stored by the shell as one undoable change.
export function SessionPanel({
  view,
  weekStart,
  sessionId,
  onClose,
}: {
  view: ViewProps;
  weekStart: string;
  sessionId: string;
  onClose(): void;
}) {
  const { state, actions, workspace } = view;
  const calls = workspace.session;
  const [editing, setEditing] = useState(false);
  const [doneRun, setDoneRun] = useState<string | null>(null);
  const [error, setError] = useState<string | null>(null);
  useEffect(() => {
    setEditing(false);
    setDoneRun(null);
    setError(null);
  }, [sessionId, weekStart]);

  // Asked again whenever what the session derives from changes.
  const data = useMemo(
    () => calls.panel(weekStart, sessionId),
    // eslint-disable-next-line react-hooks/exhaustive-deps
    [calls, weekStart, sessionId, state.plan, state.edits, state.activities.list, state.metrics.byId, state.settings],
  );

  if (!data.ok) {
    return (
      <section className="card session-panel" aria-label="Session">
        <p className="tone-critical">This session could not be shown: {data.error}</p>
        <button type="button" className="button" onClick={onClose}>
          Close
        </button>
      </section>
    );
  }
  const panel = data.value;
  const store = async (next: { ok: true; value: WeekEdits } | { ok: false; error: string }, after?: () => void) => {
    if (!next.ok) return setError(next.error);
    setError(null);
    const saved = await actions.saveWeekEdits(next.value);
    if (saved.ok) after?.();
  };

  // The run's planned session is this one: its title leads back here.
  if (doneRun) {
    return (
      <ActivityCard
        view={view}
        activityId={doneRun}
        onOpenSession={() => setDoneRun(null)}
        onClose={() => setDoneRun(null)}
      />
    );
  }

  return (
    <section className="card session-panel" aria-label="Session" data-session-panel={panel.detail.sessionId}>
      {editing ? (
        <SessionEditor
          calls={calls}
          data={panel}
          onSave={(edits) => void store({ ok: true, value: edits }, () => setEditing(false))}
          onDelete={() => void store(calls.remove(panel.edits, panel.session), onClose)}
          onReset={() => void store(calls.reset(panel.edits, panel.session), panel.session.added ? onClose : () => setEditing(false))}
          onCancel={() => setEditing(false)}
        />
      ) : (
        <Detail
          panel={panel}
          calls={calls}
          onMove={(date) => void store(calls.move(panel.edits, panel.session, date))}
          onChoose={(option) => void store(calls.choose(panel.edits, panel.session.id, option.choice))}
          onEdit={() => setEditing(true)}
          onClose={onClose}
          onOpenRun={setDoneRun}
        />
      )}
      {error && <p className="tone-critical">{error}</p>}
    </section>
  );
}

function Detail({
  panel,
  calls,
  onMove,
  onChoose,
  onEdit,
  onClose,
  onOpenRun,
}: {
  panel: SessionPanelData;
  calls: ViewProps['workspace']['session'];
  onMove(date: string): void;
  onChoose(option: AlternativeOption): void;
  onEdit(): void;
  onClose(): void;
  onOpenRun(activityId: string): void;
}) {
  const d: SessionDetail = panel.detail;
  const [axis, setAxis] = useState<'time' | 'distance'>('time');
  const profile = useMemo(() => {
    if (!d.steps) return null;
    const p = calls.profile(panel.session, panel.vdot, axis, panel.lthr);
    return p.ok ? (p.value as Profile | null) : null;
  }, [calls, panel, axis, d.steps]);
  return (
    <>
      <header className="session-head">
        <div>
          <p className="kicker">{d.head.kind}</p>
          <h3 className="session-title">{d.head.title}</h3>
          <p className="muted">{d.head.when}</p>
        </div>
        <div className="button-row">
          <label className="inline-field">
            <span>Move to</span>
            <select value={panel.session.date} onChange={(e) => onMove(e.target.value)}>
              {d.moveTo.map((day) => (
                <option key={day.date} value={day.date}>
                  {day.label}
                </option>
              ))}
            </select>
          </label>
          <button type="button" className="button" onClick={onEdit}>
            Edit
          </button>
          <button type="button" className="button" onClick={onClose}>
            Close
          </button>
        </div>
      </header>
      <Tiles tiles={d.tiles} />
      {d.done && (
        <p className="session-done">
          <span className="tone-good">{d.done.label}</span> {d.done.text}
          {d.done.share}{' '}
          <button type="button" className="link-button" onClick={() => onOpenRun(d.done!.activityId)}>
            {d.done.link}
          </button>
        </p>
      )}
      {d.note && <p className="session-note">{d.note}</p>}
      {profile && <WorkoutProfile profile={profile} axis={axis} onAxis={setAxis} />}
      {d.steps && (
        <section aria-label="Steps">
          <h4>Steps</h4>
          <ol className="step-list">
            {d.steps.map((row, i) =>
              row.kind === 'repeat' ? (
                <li key={i} className="step-group">
                  <div className="step-group-label">{row.label}</div>
                  <ol className="step-list">
                    {row.steps.map((s, j) => (
                      <StepLine key={j} row={s} />
                    ))}
                  </ol>
                </li>
              ) : (
                <StepLine key={i} row={row} />
              ),
            )}
          </ol>
        </section>
      )}
      {d.pacesLine && <p className="muted">{d.pacesLine}</p>}
      {d.noSteps && <p className="muted">{d.noSteps}</p>}
      {panel.alternatives && <AlternativesList alternatives={panel.alternatives} onChoose={onChoose} />}
    </>
  );
}

function StepLine({ row }: { row: { step: string; amount: string; zone: string; pace: string; hr: string | null } }) {
  return (
    <li className="step-line">
      <span className="step-kind">{row.step}</span> <span className="mono">{row.amount}</span>{' '}
      <span>{row.zone}</span> <span className="mono">{row.pace}</span>
      {row.hr && <span className="muted mono"> · {row.hr}</span>}
    </li>
  );
}

function AlternativesList({ alternatives: a, onChoose }: { alternatives: Alternatives; onChoose(o: AlternativeOption): void }) {
  const plans = a.formats.find((o) => o.plans);
  return (
    <section className="alternatives" aria-label="Variants">
      <p className="muted">{a.current}</p>
      {a.back && plans && (
        <button type="button" className="button" onClick={() => onChoose(plans)}>
          {a.back}
        </button>
      )}
      {a.formats.length > 1 && (
        <>
          <h4>{a.formatsTitle}</h4>
          <OptionList options={a.formats} onChoose={onChoose} />
        </>
      )}
      {a.others.length > 0 && (
        <details>
          <summary>{a.othersTitle}</summary>
          <OptionList options={a.others} onChoose={onChoose} />
        </details>
      )}
    </section>
  );
}

function OptionList({ options, onChoose }: { options: AlternativeOption[]; onChoose(o: AlternativeOption): void }) {
  return (
    <ul className="option-list">
      {options.map((o) => (
        <li key={o.title}>
          <button type="button" className={`option${o.current ? ' selected' : ''}`} aria-pressed={o.current} onClick={() => onChoose(o)}>
            <span className="option-title">{o.title}</span>
            <span className="muted">
              {o.summary} · {o.km} · {o.duration}
            </span>
            {o.benefit && <span className="option-benefit">{o.benefit}</span>}
          </button>
        </li>
      ))}
    </ul>
  );
}
