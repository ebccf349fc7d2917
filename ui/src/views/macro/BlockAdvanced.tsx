import { useState } from 'react';
import type { Block, Plan } from '../../bridge';
import type { BlockTemplate, MacroCalls } from '../../shell/macro_calls';

const CUTBACKS = [
  { value: 'none', label: 'None', every: null },
  { value: '3', label: 'Every 3rd week', every: 3 },
  { value: '4', label: 'Every 4th week', every: 4 },
  { value: '5', label: 'Every 5th week', every: 5 },
] as const;
const LISTED = 'listed';
const VOLUMES = [60, 70, 75, 80, 85, 90];

// "Advanced": the cut-back rule, a rebuild from a library template, each week's km
// (typed to override, cleared to follow the ramp) and the notes.
export function BlockAdvanced({
  draft,
  plan,
  macro,
  templates,
  onChange,
  onOpenWeek,
}: {
  draft: Block;
  plan: Plan;
  macro: MacroCalls;
  templates: BlockTemplate[];
  onChange(block: Block): void;
  onOpenWeek(date: string): void;
}) {
  const hasOverrides = Object.keys(draft.overrides).length > 0;
  // The week cells ask the core for every week: only while the fold is open.
  const [open, setOpen] = useState(hasOverrides || Boolean(draft.notes));
  const listed = (draft.cutbackWeeks?.length ?? 0) > 0;
  const hasCutbacks = listed || draft.cutbackEvery !== null;
  const weeks = open ? macro.blockWeeks(draft) : null;
  const laneTemplates = templates.filter((t) => t.lane === draft.lane);
  const apply = (r: { ok: true; value: Block } | { ok: false; error: string }) => {
    if (r.ok) onChange(r.value);
  };
  const dayMonth = (i: number) => {
    const date = macro.addWeeks(draft.startWeek, i);
    if (!date.ok) return { date: draft.startWeek, text: '' };
    const shown = macro.formatDate(date.value);
    // The date without its year.
    return { date: date.value, text: shown.ok ? shown.value.replace(/ \d{4}$/, '') : date.value };
  };

  return (
    <details
      className="advanced"
      open={open}
      onToggle={(e) => setOpen((e.currentTarget as HTMLDetailsElement).open)}
    >
      <summary>Advanced: cut-back weeks, week by week, notes</summary>
      <div className="form-grid">
        <label className="field">
          <span>Cutback week</span>
          <select
            value={listed ? LISTED : draft.cutbackEvery === null ? 'none' : String(draft.cutbackEvery)}
            onChange={(e) => {
              const choice = CUTBACKS.find((c) => c.value === e.target.value);
              if (!choice) return;
              const { cutbackWeeks: _dropped, ...rest } = draft;
              void _dropped;
              onChange({ ...rest, cutbackEvery: choice.every });
            }}
          >
            {listed && <option value={LISTED}>Chosen week by week (Season)</option>}
            {CUTBACKS.map((c) => (
              <option key={c.value} value={c.value}>
                {c.label}
              </option>
            ))}
          </select>
        </label>
        <label className="field">
          <span>Cutback volume</span>
          <select
            value={String(Math.round(draft.cutbackFactor * 100))}
            disabled={!hasCutbacks}
            onChange={(e) => onChange({ ...draft, cutbackFactor: Number(e.target.value) / 100 })}
          >
            {VOLUMES.map((v) => (
              <option key={v} value={String(v)}>
                {`${v} % of previous week`}
              </option>
            ))}
          </select>
        </label>
        <label
          className="field field-wide"
          title="Rebuild this block over the same weeks from a library template: its ramp and cutbacks, km that join the blocks around it"
        >
          <span>Replace from library</span>
          <select
            value=""
            onChange={(e) => e.target.value && apply(macro.replaceFromLibrary(plan, draft, e.target.value))}
          >
            <option value="">Choose a block type…</option>
            {laneTemplates.map((t) => (
              <option key={t.id} value={t.kind}>
                {t.name}
              </option>
            ))}
          </select>
          <span className="field-hint">
            Same weeks; km start where the previous block ends and join the next one. Preview it here and on the
            timeline, then Save (one undo step).
          </span>
        </label>
      </div>
      <div className="weeks-head">
        <h4 className="form-title">Weeks</h4>
        {hasOverrides && (
          <button type="button" className="button" onClick={() => apply(macro.resetOverrides(draft))}>
            Reset all weeks
          </button>
        )}
      </div>
      <p className="muted field-hint">
        Type a number to override a week; clear it to go back to the ramp. Click a date to open that week.
      </p>
      {weeks?.ok && (
        <ol className="week-cells">
          {weeks.value.map((week, i) => {
            const { date, text } = dayMonth(i);
            const override = draft.overrides[String(i)];
            return (
              <li key={i} className="week-cell">
                <button type="button" className="link-button week-link num" onClick={() => onOpenWeek(date)}>
                  {text} ↗
                </button>
                <input
                  type="number"
                  min={0}
                  aria-label={`Week ${i + 1} km`}
                  value={override !== undefined ? String(override) : ''}
                  placeholder={String(week.km)}
                  onChange={(e) => {
                    const value = e.target.value.trim();
                    apply(macro.setOverride(draft, i, value === '' ? null : Number(value)));
                  }}
                />
                <span className={`week-tag${week.overridden ? ' edited' : ''}`}>
                  {week.overridden ? 'edited' : week.cutback ? 'cutback' : `wk ${i + 1}`}
                </span>
              </li>
            );
          })}
        </ol>
      )}
      <label className="field field-wide">
        <span>Notes</span>
        <textarea rows={2} value={draft.notes ?? ''} onChange={(e) => onChange({ ...draft, notes: e.target.value || undefined })} />
      </label>
    </details>
  );
}
