import { useEffect, useMemo, useState } from 'react';
import type { Plan } from '../../bridge';
import type { LibraryFit, LibraryInputs, LibraryPanelText, MacroCalls, WeekActual } from '../../shell/macro_calls';
import { DISTANCES, EMPHASES } from './choices';

export const PLAN_MIME = 'application/x-tarvolen-plan';

export interface LibraryPreview {
  fit: LibraryFit;
  panel: LibraryPanelText;
}

// "Plan library": a plan for a race (or from a week) built by the core, fitted into
// the plan and shown on the timeline as a preview until it is applied.
export function PlanLibrary({
  plan,
  macro,
  today,
  nextWeek,
  actuals,
  droppedWeek,
  onPreview,
  onApply,
  onClose,
  groupOf,
}: {
  groupOf: (kind: string) => string;
  plan: Plan;
  macro: MacroCalls;
  today: string;
  nextWeek: string;
  actuals: WeekActual[];
  // A week the plan was dropped on in the Running lane.
  droppedWeek: { weekStart: string; at: number } | null;
  onPreview(preview: LibraryPreview | null): void;
  onApply(preview: LibraryPreview): void;
  onClose(): void;
}) {
  const races = useMemo(() => {
    const r = macro.libraryRaces(plan, today);
    return r.ok ? r.value : { races: [], defaultRaceId: null };
  }, [macro, plan, today]);
  const firstRace = races.races.find((r) => r.raceId === races.defaultRaceId) ?? null;
  const [placement, setPlacement] = useState<'race' | 'week'>(firstRace ? 'race' : 'week');
  const [raceId, setRaceId] = useState(firstRace?.raceId ?? '');
  const [startWeek, setStartWeek] = useState(nextWeek);
  const [distance, setDistance] = useState(firstRace?.distance ?? 'marathon');
  const [weeks, setWeeks] = useState(firstRace?.weeks !== undefined ? String(firstRace.weeks) : '');
  const [peak, setPeak] = useState('');
  const [emphasis, setEmphasis] = useState('');
  const [addRecovery, setAddRecovery] = useState(true);
  // The clock's milliseconds, for the new blocks' ids.
  const [nowMs] = useState(() => Date.now());

  useEffect(() => {
    if (!droppedWeek) return;
    setPlacement('week');
    setStartWeek(droppedWeek.weekStart);
  }, [droppedWeek]);

  const race = races.races.find((r) => r.raceId === raceId) ?? null;
  const currentKm = useMemo(() => {
    const c = macro.currentVolume(actuals, today);
    return c.ok ? c.value : null;
  }, [macro, actuals, today]);
  const goalTimeS =
    placement === 'race' ? plan.goals.find((g) => g.kind === 'race' && g.raceId === raceId)?.targetTimeS : undefined;
  const suggestion = macro.suggestPeak(distance, currentKm ?? undefined, goalTimeS);
  const peakValue = Number(peak);

  const inputs: LibraryInputs = {
    distance,
    nowMs,
    addRecovery,
    ...(weeks.trim() !== '' && Number.isFinite(Number(weeks)) ? { weeks: Number(weeks) } : {}),
    ...(peak.trim() !== '' && peakValue > 0 ? { peakKm: Math.min(200, peakValue) } : {}),
    ...(placement === 'race' && race ? { raceDate: race.date } : { startWeek }),
    ...(emphasis ? { emphasis } : {}),
    ...(currentKm !== null ? { currentKm } : {}),
    ...(goalTimeS !== undefined ? { goalTimeS } : {}),
  };
  const key = JSON.stringify(inputs);
  const preview = useMemo((): LibraryPreview | { error: string } => {
    const fit = macro.fitPlan(plan, inputs);
    if (!fit.ok) return { error: fit.error };
    const panel = macro.libraryPanel(plan, inputs, today);
    if (!panel.ok) return { error: panel.error };
    return { fit: fit.value, panel: panel.value };
    // `key` stands for the inputs.
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }, [macro, plan, key, today]);

  useEffect(() => {
    onPreview('error' in preview ? null : preview);
  }, [preview, onPreview]);

  const ready = 'error' in preview ? null : preview;
  return (
    <section className="card plan-library" aria-labelledby="plan-library-title">
      <h3 className="card-title" id="plan-library-title">
        Plan library
      </h3>
      <div className="segmented" role="group" aria-label="Placement">
        <button
          type="button"
          className={placement === 'race' ? 'segment selected' : 'segment'}
          aria-pressed={placement === 'race'}
          disabled={races.races.length === 0}
          onClick={() => setPlacement('race')}
        >
          Fit to a race
        </button>
        <button
          type="button"
          className={placement === 'week' ? 'segment selected' : 'segment'}
          aria-pressed={placement === 'week'}
          onClick={() => setPlacement('week')}
        >
          Start on a week
        </button>
      </div>
      <div className="form-grid library-form">
        {placement === 'race' && race ? (
          <label className="field">
            <span>Race</span>
            <select
              value={raceId}
              onChange={(e) => {
                const chosen = races.races.find((r) => r.raceId === e.target.value);
                setRaceId(e.target.value);
                if (chosen?.distance) {
                  setDistance(chosen.distance);
                  setWeeks(chosen.weeks !== undefined ? String(chosen.weeks) : '');
                  setPeak('');
                }
              }}
            >
              {races.races.map((r) => (
                <option key={r.raceId} value={r.raceId}>
                  {r.name}
                </option>
              ))}
            </select>
          </label>
        ) : (
          <label className="field">
            <span>Starts (week of)</span>
            <input type="date" value={startWeek} onChange={(e) => e.target.value && setStartWeek(e.target.value)} />
          </label>
        )}
        <label className="field">
          <span>Distance</span>
          <select
            value={distance}
            onChange={(e) => {
              setDistance(e.target.value);
              setWeeks('');
              setPeak('');
            }}
          >
            {DISTANCES.map((d) => (
              <option key={d.key} value={d.key}>
                {d.label}
              </option>
            ))}
          </select>
        </label>
        <label className="field">
          <span>Length (weeks)</span>
          <input
            type="number"
            min={10}
            max={24}
            value={weeks === '' && ready ? String(ready.fit.weeks) : weeks}
            onChange={(e) => setWeeks(e.target.value)}
          />
        </label>
        <label className="field">
          <span>Peak km/week</span>
          <input
            type="number"
            min={15}
            max={200}
            value={peak}
            placeholder={suggestion.ok ? String(suggestion.value.km) : ''}
            onChange={(e) => setPeak(e.target.value)}
          />
        </label>
        <label className="field">
          <span>Emphasis</span>
          <select value={emphasis} onChange={(e) => setEmphasis(e.target.value)}>
            {EMPHASES.map((e) => (
              <option key={e.key} value={e.key}>
                {e.label}
              </option>
            ))}
          </select>
        </label>
        <label className="field field-check">
          <input type="checkbox" checked={addRecovery} onChange={(e) => setAddRecovery(e.target.checked)} />
          <span>Add recovery after the race</span>
        </label>
      </div>
      {suggestion.ok && (
        <p className="muted library-hint">
          {suggestion.value.hint}
          {peak.trim() !== '' && peakValue !== suggestion.value.km && (
            <>
              {' '}
              <button type="button" className="link-button" onClick={() => setPeak('')}>
                Use it
              </button>
            </>
          )}
        </p>
      )}
      {'error' in preview && (
        <div className="form-error" role="alert">
          {preview.error}
        </div>
      )}
      {ready && (
        <div className="library-preview">
          <div
            className="library-strip"
            draggable
            title="Drag onto a week of the Running lane to start the plan there"
            onDragStart={(e) => {
              e.dataTransfer.setData(PLAN_MIME, ready.panel.planLabel);
              e.dataTransfer.effectAllowed = 'copy';
            }}
            aria-label={ready.panel.planLabel}
          >
            {ready.panel.strip.map((w) => (
              <span
                key={w.weekStart}
                className={`library-strip-week group-${groupOf(w.kind)}`}
                style={{ height: `${Math.max(2, (w.km / Math.max(...ready.panel.strip.map((s) => s.km))) * 32)}px` }}
              />
            ))}
          </div>
          <ul className="library-lines num">
            {ready.panel.blockLines.map((line) => (
              <li key={line}>{line}</li>
            ))}
          </ul>
          <p className="muted">{ready.panel.levelLine}</p>
          {ready.panel.changeText && <p className="library-change">{ready.panel.changeText}</p>}
          {ready.panel.warnings.map((w) => (
            <div key={w} className="warning-banner" role="status">
              {w}
            </div>
          ))}
        </div>
      )}
      <div className="button-row">
        <button
          type="button"
          className="button button-primary"
          disabled={!ready || !ready.panel.canApply}
          onClick={() => ready && onApply(ready)}
        >
          Apply to timeline
        </button>
        <button type="button" className="button" onClick={onClose}>
          Cancel
        </button>
        <span className="muted unsaved">Nothing is saved until you apply; then it's one step to undo.</span>
      </div>
    </section>
  );
}
