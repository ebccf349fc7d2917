import { useMemo } from 'react';
import type { Block, Plan } from '../../bridge';
import type { BlockTemplate, MacroCalls } from '../../shell/macro_calls';
import { useAfterPaint } from '../use_after_paint';

// The library's template for the block's kind: its description and the defaults it
// suggests here, with "Use these" (or "Using defaults" when the block has them). The
// defaults follow the edits and the plan's changes one painted frame behind.
export function LibraryBox({
  draft,
  plan,
  macro,
  templates,
  onChange,
}: {
  draft: Block;
  plan: Plan;
  macro: MacroCalls;
  templates: BlockTemplate[];
  onChange(block: Block): void;
}) {
  const template = templates.find((t) => t.lane === draft.lane && t.kind === draft.kind);
  const settled = useAfterPaint(useMemo(() => ({ draft, plan }), [draft, plan]));
  const defaults = useMemo(() => {
    const d = macro.libraryDefaults(settled.plan, settled.draft);
    return d.ok ? d.value : null;
  }, [macro, settled]);
  if (!template || draft.focus?.phase || !defaults) return null;
  return (
    <div className="library-box">
      <p className="library-box-title">{`${template.name} · from the library`}</p>
      <p className="muted">{template.description}</p>
      <p className="muted num">{defaults.line}</p>
      {defaults.using ? (
        <span className="muted library-box-using">Using defaults</span>
      ) : (
        <button type="button" className="button" onClick={() => onChange(defaults.applied)}>
          Use these
        </button>
      )}
    </div>
  );
}
