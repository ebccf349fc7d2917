import { memo, useEffect, useState } from 'react';
import type { Plan } from '../../bridge';
import type { ShellActions } from '../../shell/actions';
import type { Workspace } from '../../shell/workspace';

// "Commute": the always-on ride km under the Cycling lane and its exception weeks.
// Every change is one undoable change.
export const CommuteForm = memo(function CommuteForm({
  commute,
  hasRideBlock,
  workspace,
  actions,
  hasRideActuals,
  pickedWeek,
}: {
  commute: Plan['commute'];
  hasRideBlock: boolean;
  workspace: Workspace;
  actions: ShellActions;
  hasRideActuals: boolean;
  pickedWeek: string | null;
}) {
  const stored = commute.kmPerWeek;
  const wanted = stored > 0 || hasRideBlock || hasRideActuals;
  const [opened, setOpened] = useState(false);
  const [baseline, setBaseline] = useState(String(stored));
  const [week, setWeek] = useState(pickedWeek ?? '');
  const [km, setKm] = useState('0');
  useEffect(() => setBaseline(String(stored)), [stored]);
  useEffect(() => {
    if (pickedWeek) setWeek(pickedWeek);
  }, [pickedWeek]);

  const date = (d: string) => {
    const r = workspace.macro.formatDate(d);
    return r.ok ? r.value : d;
  };

  if (!wanted && !opened) {
    return (
      <p className="muted commute-offer">
        Commute by bike?{' '}
        <button type="button" className="link-button" onClick={() => setOpened(true)}>
          Add a bike commute
        </button>{' '}
        and it counts as a fixed load every week.
      </p>
    );
  }

  const baselineValue = baseline.trim() === '' ? NaN : Number(baseline);
  const canSave = Number.isFinite(baselineValue) && baselineValue >= 0 && baselineValue !== stored;
  const monday = week ? workspace.weekStartOf(week) : null;
  const kmValue = km.trim() === '' ? NaN : Number(km);
  const canAdd = monday?.ok === true && Number.isFinite(kmValue) && kmValue >= 0;
  const exceptions = Object.entries(commute.exceptions).sort(([a], [b]) => (a < b ? -1 : a > b ? 1 : 0));

  return (
    <section className="card commute" aria-labelledby="commute-title">
      <h3 className="card-title" id="commute-title">
        Commute
      </h3>
      <p className="muted card-subtitle">Always-on cycling volume under every week of the Cycling lane.</p>
      <form
        className="inline-row"
        onSubmit={(e) => {
          e.preventDefault();
          if (canSave) void actions.setCommuteKm(baselineValue);
        }}
      >
        <label className="field">
          <span>Baseline km/week</span>
          <input type="number" min={0} value={baseline} onChange={(e) => setBaseline(e.target.value)} />
        </label>
        <button type="submit" className="button button-primary" disabled={!canSave}>
          Save
        </button>
      </form>
      <h4 className="form-title commute-exceptions-title">Exception weeks</h4>
      {exceptions.length === 0 ? (
        <p className="muted">None. Add holiday or travel weeks, e.g. 0 km.</p>
      ) : (
        <ul className="entry-list">
          {exceptions.map(([weekStart, value]) => (
            <li key={weekStart} className="entry">
              <span className="entry-main num">Week of {date(weekStart)}</span>
              <span className="num">{value} km</span>
              <button type="button" className="button" onClick={() => void actions.setCommuteException(weekStart, null)}>
                Remove
              </button>
            </li>
          ))}
        </ul>
      )}
      <form
        className="inline-row"
        onSubmit={(e) => {
          e.preventDefault();
          if (canAdd && monday?.ok) void actions.setCommuteException(monday.value, kmValue);
        }}
      >
        <label className="field">
          <span>
            Week{monday?.ok ? ` (week of ${date(monday.value)})` : ''}
          </span>
          <input type="date" value={week} onChange={(e) => setWeek(e.target.value)} />
        </label>
        <label className="field field-narrow">
          <span>km</span>
          <input type="number" min={0} value={km} onChange={(e) => setKm(e.target.value)} />
        </label>
        <button type="submit" className="button" disabled={!canAdd}>
          Add
        </button>
      </form>
    </section>
  );
});
