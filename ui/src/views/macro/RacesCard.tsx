import { memo, useEffect, useState } from 'react';
import type { Race } from '../../bridge';
import type { ShellActions } from '../../shell/actions';
import type { MacroCalls } from '../../shell/macro_calls';
import { formatTime, oneDecimal, readTime } from './times';
import { EntryActions } from './EntryActions';
import type { RacesAndGoals } from './GoalsCard';

const DISTANCES = [
  { label: 'Marathon', metres: 42195 },
  { label: 'Half marathon', metres: 21097.5 },
  { label: '10K', metres: 10000 },
  { label: '5K', metres: 5000 },
] as const;
const RIDE_DISTANCES = ['Other', 'None'];
const PRIORITIES = [
  { value: 'A', label: 'A: goal race' },
  { value: 'B', label: 'B: important' },
  { value: 'C', label: 'C: training race' },
];

export function distanceText(metres: number | null): string {
  if (metres === null) return '—';
  const offered = DISTANCES.find((d) => d.metres === metres);
  return offered ? offered.label : `${oneDecimal(metres / 1000)} km`;
}

interface RaceForm {
  name: string;
  date: string;
  lane: 'run' | 'ride';
  distance: string;
  otherKm: string;
  priority: string;
  tentative: boolean;
  result: string;
}

function formOf(race: Race | null): RaceForm {
  if (!race) {
    return { name: '', date: '', lane: 'run', distance: 'Marathon', otherKm: '', priority: 'A', tentative: false, result: '' };
  }
  const offered = DISTANCES.find((d) => d.metres === race.distanceM);
  return {
    name: race.name,
    date: race.date,
    lane: race.lane === 'ride' ? 'ride' : 'run',
    distance: race.distanceM === null ? 'None' : offered ? offered.label : 'Other',
    otherKm: race.distanceM !== null && !offered ? String(Number(oneDecimal(race.distanceM / 1000))) : '',
    priority: race.priority,
    tentative: race.tentative === true,
    result: race.resultTimeS !== undefined ? formatTime(race.resultTimeS) : '',
  };
}

export function raceErrors(form: RaceForm): string[] {
  const errors: string[] = [];
  if (form.name.trim() === '') errors.push('Name is required.');
  if (!/^\d{4}-\d{2}-\d{2}$/.test(form.date)) errors.push('Date is required.');
  if (form.distance === 'Other' && !(Number(form.otherKm) > 0)) errors.push('Distance must be a positive number of km.');
  if (form.result.trim() !== '' && readTime(form.result) === null) {
    errors.push('Result must look like 3:08:12 (or 19:08).');
  }
  return errors;
}

function metresOf(form: RaceForm): number | null {
  if (form.distance === 'None') return null;
  if (form.distance === 'Other') return Number(form.otherKm) * 1000;
  return DISTANCES.find((d) => d.label === form.distance)!.metres;
}

// "Races": the plan's races by date, each with its edit and in-place delete, and the
// race form. `editRequest` opens a race from outside (a click on its marker).
export const RacesCard = memo(function RacesCard({
  plan,
  macro,
  actions,
  editRequest,
}: {
  plan: RacesAndGoals;
  macro: MacroCalls;
  actions: ShellActions;
  editRequest: { raceId: string; at: number } | null;
}) {
  const [editing, setEditing] = useState<string | 'new' | null>(null);
  const [confirming, setConfirming] = useState<string | null>(null);
  useEffect(() => {
    if (editRequest) setEditing(editRequest.raceId);
  }, [editRequest]);
  const races = [...plan.races].sort((a, b) => (a.date < b.date ? -1 : a.date > b.date ? 1 : 0));
  const edited = editing && editing !== 'new' ? (plan.races.find((r) => r.id === editing) ?? null) : null;
  const goalsOf = (id: string) => plan.goals.filter((g) => g.kind === 'race' && g.raceId === id).length;
  const date = (d: string) => {
    const r = macro.formatDate(d);
    return r.ok ? r.value : d;
  };

  return (
    <section className="card races-card" aria-labelledby="races-title">
      <div className="card-head">
        <h3 className="card-title" id="races-title">
          Races
        </h3>
        <button type="button" className="button" onClick={() => setEditing('new')}>
          Add race
        </button>
      </div>
      {races.length === 0 ? (
        <p className="muted">No races yet.</p>
      ) : (
        <ul className="entry-list">
          {races.map((race) => {
            const n = goalsOf(race.id);
            return (
              <li key={race.id} className={`entry${editing === race.id ? ' row-selected' : ''}`}>
                <div className="entry-main">
                  <span className="entry-date num">
                    {date(race.date)}
                    {race.tentative ? ' (TBC)' : ''}
                  </span>
                  <span className="entry-name">
                    {race.name}
                    {race.resultTimeS !== undefined ? ` · ${formatTime(race.resultTimeS)}` : ''}
                  </span>
                  <span className="muted entry-line">
                    {race.lane === 'ride' ? 'Ride' : 'Run'} · {distanceText(race.distanceM)}
                  </span>
                </div>
                <span className={`prio prio-${race.priority}`}>{race.priority}</span>
                <EntryActions
                  confirming={confirming === race.id}
                  question={`Delete${n > 0 ? ` with its ${n} goal${n === 1 ? '' : 's'}` : ''}?`}
                  onEdit={() => setEditing(race.id)}
                  onAsk={() => setConfirming(race.id)}
                  onDelete={() => {
                    setConfirming(null);
                    if (editing === race.id) setEditing(null);
                    void actions.deleteRace(race.id);
                  }}
                  onKeep={() => setConfirming(null)}
                />
              </li>
            );
          })}
        </ul>
      )}
      {editing !== null && (
        <RaceFormView
          key={editing}
          race={edited}
          onCancel={() => setEditing(null)}
          onSave={(form) => {
            const id = edited ? { ok: true as const, value: edited.id } : macro.newId('r', Date.now());
            if (!id.ok) return;
            const race: Race = {
              id: id.value,
              name: form.name.trim(),
              date: form.date,
              lane: form.lane,
              distanceM: metresOf(form),
              priority: form.priority,
            };
            if (form.tentative) race.tentative = true;
            const result = readTime(form.result);
            if (form.result.trim() !== '' && result !== null) race.resultTimeS = result;
            setEditing(null);
            void actions.saveRace(race);
          }}
        />
      )}
    </section>
  );
});

function RaceFormView({
  race,
  onSave,
  onCancel,
}: {
  race: Race | null;
  onSave(form: RaceForm): void;
  onCancel(): void;
}) {
  const [form, setForm] = useState(() => formOf(race));
  const [typed, setTyped] = useState(race !== null);
  const set = (fields: Partial<RaceForm>) => setForm((f) => ({ ...f, ...fields }));
  const errors = raceErrors(form);
  const distances = form.lane === 'ride' ? RIDE_DISTANCES : [...DISTANCES.map((d) => d.label), 'Other', 'None'];
  return (
    <form
      className="inline-form"
      aria-label={race ? `Edit “${race.name}”` : 'New race'}
      onSubmit={(e) => {
        e.preventDefault();
        if (errors.length === 0) onSave(form);
      }}
    >
      <h4 className="form-title">{race ? `Edit “${race.name}”` : 'New race'}</h4>
      <div className="form-grid">
        <label className="field field-wide">
          <span>Name</span>
          <input
            value={form.name}
            placeholder="Berlin Marathon 2028"
            onChange={(e) => {
              setTyped(true);
              set({ name: e.target.value });
            }}
          />
        </label>
        <label className="field">
          <span>Date</span>
          <input
            type="date"
            value={form.date}
            onChange={(e) => {
              setTyped(true);
              set({ date: e.target.value });
            }}
          />
        </label>
        <label className="field">
          <span>Sport</span>
          <select
            value={form.lane}
            onChange={(e) => {
              const lane = e.target.value as 'run' | 'ride';
              // A standard running distance does not apply to a ride.
              set({ lane, distance: lane === 'ride' && !RIDE_DISTANCES.includes(form.distance) ? 'None' : form.distance });
            }}
          >
            <option value="run">Running</option>
            <option value="ride">Cycling</option>
          </select>
        </label>
        <label className="field">
          <span>Distance</span>
          <select value={form.distance} onChange={(e) => set({ distance: e.target.value })}>
            {distances.map((d) => (
              <option key={d} value={d}>
                {d}
              </option>
            ))}
          </select>
        </label>
        {form.distance === 'Other' && (
          <label className="field">
            <span>km</span>
            <input type="number" min={0} step="any" value={form.otherKm} onChange={(e) => set({ otherKm: e.target.value })} />
          </label>
        )}
        <label className="field">
          <span>Priority</span>
          <select value={form.priority} onChange={(e) => set({ priority: e.target.value })}>
            {PRIORITIES.map((p) => (
              <option key={p.value} value={p.value}>
                {p.label}
              </option>
            ))}
          </select>
        </label>
        <label className="field">
          <span>Result (h:mm:ss)</span>
          <input value={form.result} placeholder="once raced" onChange={(e) => set({ result: e.target.value })} />
        </label>
        <label className="field field-check field-wide">
          <input type="checkbox" checked={form.tentative} onChange={(e) => set({ tentative: e.target.checked })} />
          <span>Date not confirmed (TBC)</span>
        </label>
      </div>
      {typed && errors.length > 0 && (
        <div className="form-error" role="alert">
          {errors.join(' ')}
        </div>
      )}
      <div className="button-row">
        <button type="submit" className="button button-primary" disabled={errors.length > 0}>
          Save race
        </button>
        <button type="button" className="button" onClick={onCancel}>
          Cancel
        </button>
      </div>
    </form>
  );
}
