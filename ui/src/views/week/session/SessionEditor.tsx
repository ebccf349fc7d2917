import { useEffect, useMemo, useState } from 'react';
import type { WeekEdits } from '../../../bridge';
import type { SessionCalls, SessionPanelData, Step, Workout, ZoneChoice } from '../../../shell/session_calls';
import {
  MAX_REPEAT,
  NEW_REPEAT,
  NEW_STEP,
  STEP_KINDS,
  amountValue,
  canRemoveStep,
  isGroup,
  removeItem,
  removeStep,
  replaceStep,
  setRepeatTimes,
  stepAt,
  withAmount,
  type StepPath,
} from './editor_model';

// The step-by-step editor of one session. While the title has not been typed in,
// every change of the steps gives it the title the core writes for them. "Save" hands
// the week's new record to `onSave`, which stores it as one change.
export function SessionEditor({
  calls,
  data,
  onSave,
  onDelete,
  onReset,
  onCancel,
}: {
  calls: SessionCalls;
  data: SessionPanelData;
  onSave(edits: WeekEdits): void;
  onDelete(): void;
  onReset(): void;
  onCancel(): void;
}) {
  const { session, detail, vdot } = data;
  const initial = useMemo(
    () => ({
      title: session.title,
      workout: detail.editor.hasSteps ? ((session.workout as Workout | undefined) ?? { steps: [] }) : null,
      km: String(detail.editor.km),
      minutes: String(detail.editor.minutes),
    }),
    [session, detail],
  );
  const [title, setTitle] = useState(initial.title);
  const [titleTyped, setTitleTyped] = useState(false);
  const [workout, setWorkout] = useState<Workout | null>(initial.workout);
  const [km, setKm] = useState(initial.km);
  const [minutes, setMinutes] = useState(initial.minutes);
  const [error, setError] = useState<string | null>(null);

  const zones = useMemo(() => {
    const z = calls.zones(vdot);
    return z.ok ? z.value : [];
  }, [calls, vdot]);
  const summary = useMemo(() => (workout ? calls.editorSummary(session.type, workout, vdot) : null), [calls, workout, session.type, vdot]);

  // The title follows the steps until the user types one.
  useEffect(() => {
    if (titleTyped || !summary?.ok || summary.value.title === null) return;
    if (workout !== initial.workout) setTitle(summary.value.title);
  }, [summary, titleTyped, workout, initial.workout]);

  const changed =
    title !== initial.title ||
    JSON.stringify(workout) !== JSON.stringify(initial.workout) ||
    (!workout && (km !== initial.km || minutes !== initial.minutes));
  const noSteps = workout !== null && summary?.ok === true && summary.value.steps === 0;
  const canSave = changed && title.trim() !== '' && !noSteps;

  const save = () => {
    const next = calls.save(data.edits, session, { title, workout, km, minutes });
    if (!next.ok) return setError(next.error);
    onSave(next.value);
  };
  const changeStep = (path: StepPath, step: Step) => workout && setWorkout(replaceStep(workout, path, step));
  const switchUnit = (path: StepPath, unit: 'km' | 'min') => {
    if (!workout) return;
    const next = calls.stepUnit(stepAt(workout, path), unit, vdot);
    if (!next.ok) return setError(next.error);
    changeStep(path, next.value);
  };

  const head = detail.head;
  return (
    <div className="session-editor">
      <header className="session-head">
        <div>
          <h3 className="session-title">{title || head.title}</h3>
          <p className="muted">{head.editorWhen}</p>
        </div>
        <div className="button-row">
          {detail.editor.reset && (
            <button type="button" className="button" title={detail.editor.reset.tooltip} onClick={onReset}>
              {detail.editor.reset.label}
            </button>
          )}
          <button type="button" className="button" onClick={onDelete}>
            Delete
          </button>
          <button type="button" className="button" title="Back to the session without saving" onClick={onCancel}>
            Cancel
          </button>
        </div>
      </header>
      <label className="field">
        <span>Title</span>
        <input
          type="text"
          value={title}
          onChange={(e) => {
            setTitle(e.target.value);
            setTitleTyped(true);
          }}
        />
      </label>
      {workout === null ? (
        <div className="field-row">
          {detail.editor.kmField && (
            <label className="field">
              <span>km</span>
              <input type="number" min={0} step={0.1} value={km} onChange={(e) => setKm(e.target.value)} />
            </label>
          )}
          <label className="field">
            <span>Minutes</span>
            <input type="number" min={0} step={1} value={minutes} onChange={(e) => setMinutes(e.target.value)} />
          </label>
        </div>
      ) : (
        <section className="editor-steps" aria-label="Steps">
          <h4 className="editor-steps-head">
            Steps <span className="muted mono">{summary?.ok ? summary.value.totals : ''}</span>
          </h4>
          <ol className="editor-step-list">
            {workout.steps.map((item, i) =>
              isGroup(item) ? (
                <li key={`${i}-${workout.steps.length}`} className="editor-group">
                  <div className="editor-group-head">
                    <input
                      type="number"
                      aria-label="Repeat count"
                      min={1}
                      max={MAX_REPEAT}
                      value={item.times}
                      onChange={(e) => setWorkout(setRepeatTimes(workout, i, e.target.value))}
                    />
                    <span>×</span>
                    <button type="button" className="button" onClick={() => setWorkout(removeItem(workout, i))}>
                      Remove
                    </button>
                  </div>
                  <ol className="editor-step-list">
                    {item.steps.map((step, j) => (
                      <StepEditRow
                        key={`${i}-${j}-${item.steps.length}`}
                        step={step}
                        zones={zones}
                        removable={canRemoveStep(workout, { item: i, inner: j })}
                        onChange={(s) => changeStep({ item: i, inner: j }, s)}
                        onUnit={(u) => switchUnit({ item: i, inner: j }, u)}
                        onRemove={() => setWorkout(removeStep(workout, { item: i, inner: j }))}
                      />
                    ))}
                  </ol>
                </li>
              ) : (
                <StepEditRow
                  key={`${i}-${workout.steps.length}`}
                  step={item}
                  zones={zones}
                  removable
                  onChange={(s) => changeStep({ item: i, inner: null }, s)}
                  onUnit={(u) => switchUnit({ item: i, inner: null }, u)}
                  onRemove={() => setWorkout(removeStep(workout, { item: i, inner: null }))}
                />
              ),
            )}
          </ol>
          <div className="button-row">
            <button type="button" className="button" onClick={() => setWorkout({ steps: [...workout.steps, NEW_STEP] })}>
              Add step
            </button>
            <button
              type="button"
              className="button"
              onClick={() => setWorkout({ steps: [...workout.steps, NEW_REPEAT] })}
            >
              Add repeat
            </button>
          </div>
        </section>
      )}
      {error && <p className="tone-critical">{error}</p>}
      <div className="button-row editor-foot">
        <button type="button" className="button button-primary" disabled={!canSave} onClick={save}>
          Save
        </button>
        {summary?.ok && <span className="muted mono">{summary.value.approx}</span>}
      </div>
    </div>
  );
}

function StepEditRow({
  step,
  zones,
  removable,
  onChange,
  onUnit,
  onRemove,
}: {
  step: Step;
  zones: ZoneChoice[];
  removable: boolean;
  onChange(step: Step): void;
  onUnit(unit: 'km' | 'min'): void;
  onRemove(): void;
}) {
  const unit = step.durationS !== undefined ? 'min' : 'km';
  const [text, setText] = useState(String(amountValue(step)));
  // A unit switch rewrites the amount in the new unit.
  useEffect(() => setText(String(amountValue(step))), [unit]); // eslint-disable-line react-hooks/exhaustive-deps
  const zone = zones.find((z) => z.zone === step.zone);
  return (
    <li className="editor-step" data-step-zone={step.zone}>
      <select
        aria-label="Step kind"
        value={step.kind}
        onChange={(e) => onChange({ ...step, kind: e.target.value as Step['kind'] })}
      >
        {STEP_KINDS.map((k) => (
          <option key={k.kind} value={k.kind}>
            {k.label}
          </option>
        ))}
      </select>
      <input
        type="number"
        aria-label="Amount"
        min={0}
        step={unit === 'km' ? 0.1 : 1}
        value={text}
        onChange={(e) => {
          setText(e.target.value);
          onChange(withAmount(step, e.target.value));
        }}
      />
      <select aria-label="Unit" value={unit} onChange={(e) => onUnit(e.target.value as 'km' | 'min')}>
        <option value="km">km</option>
        <option value="min">min</option>
      </select>
      <select
        aria-label="Zone"
        value={step.zone}
        onChange={(e) => onChange({ ...step, zone: e.target.value as Step['zone'] })}
      >
        {zones.map((z) => (
          <option key={z.zone} value={z.zone}>
            {z.label}
          </option>
        ))}
      </select>
      <span className="mono muted">{zone?.pace ?? ''}</span>
      <button type="button" className="button icon-button" aria-label="Remove step" title="Remove step" disabled={!removable} onClick={onRemove}>
        ✕
      </button>
    </li>
  );
}
