import { useMemo } from 'react';
import type { Block, Plan } from '../../bridge';
import type { BlockTemplate, MacroCalls } from '../../shell/macro_calls';

// The library's template for the block's kind: its description and the defaults it
// suggests here, with "Use these" (or "Using defaults" when the block has them). The
// defaults are those of `basis`, the draft as the editor last settled it.
export function LibraryBox({
  draft,
  basis,
  macro,
  templates,
  onChange,
}: {
  draft: Block;
  basis: { draft: Block; plan: Plan };
  macro: MacroCalls;
  templates: BlockTemplate[];
  onChange(block: Block): void;
}) {
  const template = templates.find((t) => t.lane === draft.lane && t.kind === draft.kind);
  const defaults = useMemo(() => {
    const d = macro.libraryDefaults(basis.plan, basis.draft);
    return d.ok ? d.value : null;
  }, [macro, basis.plan, basis.draft]);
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
