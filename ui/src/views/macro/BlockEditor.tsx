import { memo, useMemo, useState } from 'react';
import type { Block, Plan } from '../../bridge';
import type { MacroCalls } from '../../shell/macro_calls';
import type { Workspace } from '../../shell/workspace';
import { BlockAdvanced } from './BlockAdvanced';
import { BlockTraining } from './BlockTraining';
import { useAfterPaint } from '../use_after_paint';
import { LibraryBox } from './LibraryBox';
import { TypicalWeek } from './TypicalWeek';

// The selected block's editor. Every field change previews the block on the
// timeline and in the checks; "Save" stores it as one undoable change.
export const BlockEditor = memo(function BlockEditor({
  block,
  plan,
  workspace,
  onPreview,
  onSave,
  onDelete,
  onOpenWeek,
}: {
  onOpenWeek(date: string): void;
  block: Block;
  plan: Plan;
  workspace: Workspace;
  onPreview(block: Block | null): void;
  onSave(block: Block): void;
  onDelete(id: string): void;
}) {
  const macro: MacroCalls = workspace.macro;
  const [draft, setDraft] = useState(block);
  const [formBlock, setFormBlock] = useState(block);
  const templates = useMemo(() => {
    const t = macro.blockTemplates();
    return t.ok ? t.value : [];
  }, [macro]);
  // The stored block changed (saved, undone, dragged): the form starts from it again,
  // in this render rather than in a second one after it.
  if (formBlock !== block) {
    setFormBlock(block);
    setDraft(block);
  }

  // (While the form is being reset, this render is thrown away: nothing to validate.)
  const changed = formBlock === block && JSON.stringify(draft) !== JSON.stringify(block);
  const errors = useMemo(() => {
    if (!changed) return [];
    const v = macro.validateBlock(plan, draft);
    return v.ok ? v.value : [v.error];
  }, [macro, plan, draft, changed]);

  // What the library's defaults and the typical week are worked out for: the stored
  // block at once (just opened, or following a saved change, which already comes one
  // painted frame behind the timeline), the typed draft one painted frame behind.
  // Only a typed draft is taken over: a saved change draws the editor once.
  const typed = useAfterPaint(useMemo(() => (draft === block ? null : { draft, plan }), [draft, block, plan]));
  const basis = typed && draft !== block ? typed : { draft: block, plan };

  const update = (fields: Partial<Block>) => replace({ ...draft, ...fields });
  // Whole blocks from the sub-forms: they may leave fields out (a cleared focus).
  const replace = (next: Block) => {
    setDraft(next);
    onPreview(JSON.stringify(next) === JSON.stringify(block) ? null : next);
  };
  const number = (text: string) => (text.trim() === '' ? NaN : Number(text));

  const start = macro.formatDate(draft.startWeek);
  const end = macro.blockEnd(draft);
  const endText = end.ok ? macro.formatDate(end.value) : null;
  const lane =
    draft.lane === 'run' ? 'Running' : `Cycling, on top of the ${plan.commute.kmPerWeek} km/week commute`;

  return (
    <section className="card block-editor" aria-labelledby="editor-title">
      <div className="editor-head">
        <div>
          <h3 className="card-title" id="editor-title">
            {block.name}
          </h3>
          <p className="muted num">
            {lane}
            {start.ok && endText?.ok ? ` · ${start.value} → ${endText.value}` : ''}
          </p>
        </div>
        <button
          type="button"
          className="button button-danger"
          title="Delete this block (can be undone)"
          onClick={() => onDelete(block.id)}
        >
          Delete
        </button>
      </div>
      <div className="form-grid">
        <label className="field field-wide">
          <span>Name</span>
          <input value={draft.name} onChange={(e) => update({ name: e.target.value })} />
        </label>
        <label className="field">
          <span>Starts (week of)</span>
          <input
            type="date"
            value={draft.startWeek}
            onChange={(e) => {
              const monday = workspace.weekStartOf(e.target.value);
              if (monday.ok) update({ startWeek: monday.value });
            }}
          />
        </label>
        <label className="field">
          <span>Length (weeks)</span>
          <input
            type="number"
            min={1}
            max={104}
            value={Number.isNaN(draft.weeks) ? '' : draft.weeks}
            onChange={(e) => update({ weeks: number(e.target.value) })}
          />
        </label>
        <label className="field">
          <span>Start km/week</span>
          <input
            type="number"
            min={0}
            value={Number.isNaN(draft.startKm) ? '' : draft.startKm}
            onChange={(e) => update({ startKm: number(e.target.value) })}
          />
        </label>
        <label className="field">
          <span>Peak km/week</span>
          <input
            type="number"
            min={0}
            value={Number.isNaN(draft.peakKm) ? '' : draft.peakKm}
            onChange={(e) => update({ peakKm: number(e.target.value) })}
          />
        </label>
      </div>
      <BlockTraining draft={draft} macro={macro} onChange={replace} />
      <LibraryBox draft={draft} basis={basis} macro={macro} templates={templates} onChange={replace} />
      <TypicalWeek draft={draft} basis={basis} macro={macro} />
      <BlockAdvanced
        draft={draft}
        plan={plan}
        macro={macro}
        templates={templates}
        onChange={replace}
        onOpenWeek={onOpenWeek}
      />
      {changed && errors.length > 0 && (
        <div className="form-error" role="alert">
          {errors.join(' ')}
        </div>
      )}
      <div className="button-row">
        <button
          type="button"
          className="button button-primary"
          disabled={!changed || errors.length > 0}
          onClick={() => onSave(draft)}
        >
          Save
        </button>
        <button
          type="button"
          className="button"
          onClick={() => {
            setDraft(block);
            onPreview(null);
          }}
        >
          Cancel
        </button>
        {changed && <span className="muted unsaved">Unsaved changes. The timeline and checks show a preview.</span>}
      </div>
    </section>
  );
});
