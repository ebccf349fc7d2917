import type { Block } from '../../bridge';
import type { MacroCalls } from '../../shell/macro_calls';
import { DISTANCES, EMPHASES } from './choices';

const TARGETS = [{ key: '', label: 'General (no target)' }, ...DISTANCES];
const RUNS = [2, 3, 4, 5, 6, 7];

// "Training": the block's kind (or phase for a focused run block), what it trains
// for, its emphasis and runs per week.
export function BlockTraining({
  draft,
  macro,
  onChange,
}: {
  draft: Block;
  macro: MacroCalls;
  onChange(block: Block): void;
}) {
  const vocabulary = macro.vocabulary();
  if (!vocabulary.ok) return null;
  const run = draft.lane === 'run';
  const focus = draft.focus;
  const phase = focus ? macro.blockPhase(draft) : null;
  const kinds = vocabulary.value.blockKinds.filter((k) => k.lane === draft.lane);
  const runsPerWeek = draft.runsPerWeek ?? focus?.runsPerWeek;

  return (
    <fieldset className="training">
      <legend className="form-title">Training</legend>
      <div className="form-grid">
        {focus && phase?.ok ? (
          <label className="field">
            <span>Phase</span>
            <select
              value={phase.value}
              onChange={(e) => {
                const choice = macro.phaseChoice(e.target.value, focus.distance);
                if (choice.ok) {
                  onChange({
                    ...draft,
                    kind: choice.value.kind,
                    focus: { ...focus, phase: e.target.value, stage: choice.value.stage },
                  });
                }
              }}
            >
              {vocabulary.value.phases.map((p) => (
                <option key={p.key} value={p.key}>
                  {p.label}
                </option>
              ))}
            </select>
          </label>
        ) : (
          <label className="field">
            <span>Type</span>
            <select value={draft.kind} onChange={(e) => onChange({ ...draft, kind: e.target.value })}>
              {kinds.map((k) => (
                <option key={k.key} value={k.key}>
                  {k.label}
                </option>
              ))}
            </select>
          </label>
        )}
        {run && (
          <label
            className="field"
            title="Blocks with a target distance get distance-specific sessions and the volume level's runs per week"
          >
            <span>Trains for</span>
            <select
              value={focus?.distance ?? ''}
              onChange={(e) => {
                const { focus: _old, ...rest } = draft;
                void _old;
                onChange(e.target.value ? { ...rest, focus: { ...focus, distance: e.target.value } } : rest);
              }}
            >
              {TARGETS.map((t) => (
                <option key={t.key} value={t.key}>
                  {t.label}
                </option>
              ))}
            </select>
          </label>
        )}
        {run && focus && (
          <label className="field">
            <span>Emphasis</span>
            <select
              value={focus.emphasis ?? ''}
              onChange={(e) => {
                const { emphasis: _old, ...rest } = focus;
                void _old;
                onChange({ ...draft, focus: e.target.value ? { ...rest, emphasis: e.target.value } : rest });
              }}
            >
              {EMPHASES.map((t) => (
                <option key={t.key} value={t.key}>
                  {t.label}
                </option>
              ))}
            </select>
          </label>
        )}
        {run && (
          <label
            className="field"
            title="From the volume: about one run per 10 km, and enough runs that no easy run passes 75 minutes"
          >
            <span>Runs per week</span>
            <select
              value={runsPerWeek === undefined ? '' : String(runsPerWeek)}
              onChange={(e) => {
                const { runsPerWeek: _own, ...rest } = draft;
                void _own;
                // The choice lives on the block; the focus's own value goes.
                let next: Block = rest;
                if (focus) {
                  const { runsPerWeek: _focusRuns, ...focusRest } = focus;
                  void _focusRuns;
                  next = { ...next, focus: focusRest };
                }
                onChange(e.target.value ? { ...next, runsPerWeek: Number(e.target.value) } : next);
              }}
            >
              <option value="">From the volume</option>
              {RUNS.map((n) => (
                <option key={n} value={String(n)}>
                  {n}
                </option>
              ))}
            </select>
          </label>
        )}
      </div>
    </fieldset>
  );
}
