import { memo, useState } from 'react';
import type { Goal, Plan } from '../../bridge';
import type { ShellActions } from '../../shell/actions';
import type { MacroCalls } from '../../shell/macro_calls';
import { formatTime, oneDecimal, readTime } from './times';
import { EntryActions } from './EntryActions';

type GoalKind = Goal['kind'];
const KIND_NAMES: Record<GoalKind, string> = {
  race: 'Race target',
  longTerm: 'Long-term target',
  consistency: 'Consistency',
};
const GOAL_DISTANCES = [
  { label: '5K', km: 5 },
  { label: '10K', km: 10 },
  { label: 'Half marathon', km: 21.0975 },
  { label: 'Marathon', km: 42.195 },
] as const;
const OTHER = 'Other distance';
const MARATHON_M = 42195;

interface GoalForm {
  kind: GoalKind;
  label: string;
  raceId: string;
  time: string;
  km: string;
  other: boolean;
  byDate: string;
  lane: 'run' | 'ride';
  minKm: string;
}

function formOf(goal: Goal | null, plan: RacesAndGoals): GoalForm {
  const firstRace = plan.races[0]?.id ?? '';
  if (!goal) {
    return { kind: 'race', label: '', raceId: firstRace, time: '', km: '', other: false, byDate: '', lane: 'run', minKm: '40' };
  }
  const km = goal.distanceM !== undefined ? goal.distanceM / 1000 : null;
  return {
    kind: goal.kind,
    label: goal.label,
    raceId: goal.raceId ?? firstRace,
    time: goal.targetTimeS !== undefined ? formatTime(goal.targetTimeS) : '',
    km: km === null ? '' : String(km),
    other: goal.kind === 'longTerm' && km !== null && !GOAL_DISTANCES.some((d) => d.km === km),
    byDate: goal.byDate ?? '',
    lane: goal.lane === 'ride' ? 'ride' : 'run',
    minKm: goal.minWeeklyKm !== undefined ? String(goal.minWeeklyKm) : '40',
  };
}

// The distance a goal's time is over, in metres: the long-term km, or the chosen race's.
function goalMetres(form: GoalForm, plan: RacesAndGoals): number | null {
  if (form.kind === 'longTerm') return Number(form.km) > 0 ? Number(form.km) * 1000 : null;
  if (form.kind === 'race') return plan.races.find((r) => r.id === form.raceId)?.distanceM ?? null;
  return null;
}

export function goalErrors(form: GoalForm, plan: RacesAndGoals, macro: MacroCalls): string[] {
  const errors: string[] = [];
  const timed = form.kind === 'race' || form.kind === 'longTerm';
  const seconds = readTime(form.time);
  if (form.label.trim() === '') errors.push('Label is required.');
  if (timed && seconds === null) errors.push('Target time must look like 3:00:00 or 19:08.');
  if (form.kind === 'race' && !plan.races.some((r) => r.id === form.raceId)) errors.push('Pick a race (add one first).');
  if (form.kind === 'longTerm' && !(Number(form.km) > 0)) errors.push('Pick the distance.');
  const metres = goalMetres(form, plan);
  if (timed && seconds !== null && metres !== null && seconds > 0) {
    if (macro.usableVdot(metres, seconds) === null) {
      const vdot = vdotText(macro, metres, seconds, 0);
      errors.push(
        `${form.time.trim()} over ${oneDecimal(metres / 1000)} km would need a VDOT of ${vdot} (most runners are between 30 and 70): check the time or the distance.`,
      );
    }
  }
  if (form.kind === 'longTerm' && !/^\d{4}-\d{2}-\d{2}$/.test(form.byDate)) errors.push("Pick a 'by' date.");
  if (form.kind === 'consistency' && !(Number(form.minKm) > 0)) errors.push('Minimum km must be positive.');
  return errors;
}

// The VDOT of a performance as text with `decimals`, whatever its value.
function vdotText(macro: MacroCalls, metres: number, seconds: number, decimals: number): string {
  const raw = macro.vdotOf(metres, seconds);
  if (raw === null || !Number.isFinite(raw)) return '–';
  const scale = 10 ** decimals;
  return (Math.floor(raw * scale + 0.5) / scale).toFixed(decimals);
}

// The part of the plan the race and goal cards show: a change elsewhere in the plan
// leaves them as they are.
export type RacesAndGoals = Pick<Plan, 'races' | 'goals'>;

// "Goals": the plan's goals in plan order with a summary each, and the goal form.
export const GoalsCard = memo(function GoalsCard({
  plan,
  macro,
  actions,
}: {
  plan: RacesAndGoals;
  macro: MacroCalls;
  actions: ShellActions;
}) {
  const [editing, setEditing] = useState<string | 'new' | null>(null);
  const [confirming, setConfirming] = useState<string | null>(null);
  const edited = editing && editing !== 'new' ? (plan.goals.find((g) => g.id === editing) ?? null) : null;
  const date = (d: string) => {
    const r = macro.formatDate(d);
    return r.ok ? r.value : d;
  };

  const summary = (goal: Goal): string => {
    const time = goal.targetTimeS !== undefined ? formatTime(goal.targetTimeS) : '–';
    if (goal.kind === 'race') {
      const race = plan.races.find((r) => r.id === goal.raceId);
      return `${time} at ${race ? race.name : '(deleted race)'}`;
    }
    if (goal.kind === 'longTerm') {
      const metres = goal.distanceM ?? 0;
      const base = `${time} over ${oneDecimal(metres / 1000)} km by ${goal.byDate ? date(goal.byDate) : '–'}`;
      const fits = goal.targetTimeS !== undefined && macro.usableVdot(metres, goal.targetTimeS) !== null;
      return fits ? base : `${base} · ⚠ time and distance don't match: edit to fix`;
    }
    return `≥ ${goal.minWeeklyKm ?? 0} km/week ${goal.lane === 'ride' ? 'cycling' : 'running'}, outside recovery and taper`;
  };

  return (
    <section className="card goals-card" aria-labelledby="goals-title">
      <div className="card-head">
        <h3 className="card-title" id="goals-title">
          Goals
        </h3>
        <button type="button" className="button" onClick={() => setEditing('new')}>
          Add goal
        </button>
      </div>
      {plan.goals.length === 0 ? (
        <p className="muted">No goals yet.</p>
      ) : (
        <ul className="entry-list">
          {plan.goals.map((goal) => (
            <li key={goal.id} className={`entry${editing === goal.id ? ' row-selected' : ''}`}>
              <div className="entry-main">
                <span className="entry-name">{goal.label}</span>
                <span className="muted entry-line">
                  {KIND_NAMES[goal.kind]} · {summary(goal)}
                </span>
              </div>
              <EntryActions
                confirming={confirming === goal.id}
                question="Delete?"
                onEdit={() => setEditing(goal.id)}
                onAsk={() => setConfirming(goal.id)}
                onDelete={() => {
                  setConfirming(null);
                  if (editing === goal.id) setEditing(null);
                  void actions.deleteGoal(goal.id);
                }}
                onKeep={() => setConfirming(null)}
              />
            </li>
          ))}
        </ul>
      )}
      {editing !== null && (
        <GoalFormView
          key={editing}
          goal={edited}
          plan={plan}
          macro={macro}
          onCancel={() => setEditing(null)}
          onSave={(form) => {
            const id = edited ? { ok: true as const, value: edited.id } : macro.newId('g', Date.now());
            if (!id.ok) return;
            const label = form.label.trim();
            const seconds = readTime(form.time) ?? 0;
            const goal: Goal =
              form.kind === 'race'
                ? { id: id.value, kind: 'race', label, raceId: form.raceId, targetTimeS: seconds }
                : form.kind === 'longTerm'
                  ? {
                      id: id.value,
                      kind: 'longTerm',
                      label,
                      distanceM: Number(form.km) * 1000,
                      targetTimeS: seconds,
                      byDate: form.byDate,
                    }
                  : { id: id.value, kind: 'consistency', label, lane: form.lane, minWeeklyKm: Number(form.minKm) };
            setEditing(null);
            void actions.saveGoal(goal);
          }}
        />
      )}
    </section>
  );
});

function GoalFormView({
  goal,
  plan,
  macro,
  onSave,
  onCancel,
}: {
  goal: Goal | null;
  plan: RacesAndGoals;
  macro: MacroCalls;
  onSave(form: GoalForm): void;
  onCancel(): void;
}) {
  const [form, setForm] = useState(() => formOf(goal, plan));
  const [typed, setTyped] = useState(goal !== null);
  const set = (fields: Partial<GoalForm>) => setForm((f) => ({ ...f, ...fields }));
  const errors = goalErrors(form, plan, macro);
  const timed = form.kind === 'race' || form.kind === 'longTerm';
  const metres = goalMetres(form, plan);
  const seconds = readTime(form.time);
  const vdot = metres !== null && seconds !== null && seconds > 0 ? macro.usableVdot(metres, seconds) : null;
  const marathon = vdot !== null ? macro.raceTime(vdot, MARATHON_M) : null;
  const chosenDistance = form.other
    ? OTHER
    : (GOAL_DISTANCES.find((d) => String(d.km) === form.km)?.label ?? 'Choose…');
  const title = goal ? `Edit “${goal.label}”` : 'New goal';
  return (
    <form
      className="inline-form"
      aria-label={title}
      onSubmit={(e) => {
        e.preventDefault();
        if (errors.length === 0) onSave(form);
      }}
    >
      <h4 className="form-title">{title}</h4>
      <div className="form-grid">
        <label className="field">
          <span>Type</span>
          <select value={form.kind} disabled={goal !== null} onChange={(e) => set({ kind: e.target.value as GoalKind })}>
            {(Object.keys(KIND_NAMES) as GoalKind[]).map((k) => (
              <option key={k} value={k}>
                {KIND_NAMES[k]}
              </option>
            ))}
          </select>
        </label>
        <label className="field field-wide">
          <span>Label</span>
          <input
            value={form.label}
            placeholder={form.kind === 'consistency' ? '≥ 40 km/week running' : 'Sub-3:00 at Valencia'}
            onChange={(e) => {
              setTyped(true);
              set({ label: e.target.value });
            }}
          />
        </label>
        {form.kind === 'race' && (
          <label className="field">
            <span>Race</span>
            <select value={form.raceId} onChange={(e) => set({ raceId: e.target.value })}>
              {plan.races.map((r) => (
                <option key={r.id} value={r.id}>
                  {r.name}
                </option>
              ))}
            </select>
          </label>
        )}
        {form.kind === 'longTerm' && (
          <>
            <label className="field">
              <span>Distance</span>
              <select
                value={chosenDistance}
                onChange={(e) => {
                  const offered = GOAL_DISTANCES.find((d) => d.label === e.target.value);
                  if (offered) set({ other: false, km: String(offered.km) });
                  else if (e.target.value === OTHER) set({ other: true });
                  else set({ other: false, km: '' });
                }}
              >
                <option>Choose…</option>
                {GOAL_DISTANCES.map((d) => (
                  <option key={d.label}>{d.label}</option>
                ))}
                <option>{OTHER}</option>
              </select>
            </label>
            {form.other && (
              <label className="field">
                <span>Distance (km)</span>
                <input type="number" min={0} step={0.001} value={form.km} onChange={(e) => set({ km: e.target.value })} />
              </label>
            )}
            <label className="field">
              <span>By</span>
              <input type="date" value={form.byDate} onChange={(e) => set({ byDate: e.target.value })} />
            </label>
          </>
        )}
        {timed && (
          <label className="field">
            <span>Target time</span>
            <input
              value={form.time}
              placeholder={metres !== null && metres < 20000 ? '39:00' : '3:00:00'}
              onChange={(e) => set({ time: e.target.value })}
            />
            {vdot !== null && marathon?.ok && (
              <span className="field-hint num">
                {`VDOT ${oneDecimal(vdot)} · about ${formatTime(marathon.value)} for a marathon on speed alone`}
              </span>
            )}
          </label>
        )}
        {form.kind === 'consistency' && (
          <>
            <label className="field">
              <span>Sport</span>
              <select value={form.lane} onChange={(e) => set({ lane: e.target.value as 'run' | 'ride' })}>
                <option value="run">Running</option>
                <option value="ride">Cycling</option>
              </select>
            </label>
            <label className="field">
              <span>Minimum km/week</span>
              <input type="number" min={0} value={form.minKm} onChange={(e) => set({ minKm: e.target.value })} />
            </label>
          </>
        )}
      </div>
      {typed && errors.length > 0 && (
        <div className="form-error" role="alert">
          {errors.join(' ')}
        </div>
      )}
      <div className="button-row">
        <button type="submit" className="button button-primary" disabled={errors.length > 0}>
          Save goal
        </button>
        <button type="button" className="button" onClick={onCancel}>
          Cancel
        </button>
      </div>
    </form>
  );
}
