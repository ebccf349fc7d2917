import { memo } from 'react';
import type { Finding } from '../../bridge';
import { FindingWhyLine } from '../../widgets/FindingWhyLine';

const SEVERITY = { critical: 'Must fix', warning: 'Warning', info: 'Note' } as const;

// "Checks": the plan's findings as previewed. A finding about a block selects it; its
// action button saves the block with the finding's patch. Ignoring belongs to the week's
// checks, not to this panel.
export const FindingsPanel = memo(function FindingsPanel({
  findings,
  subtitle,
  selectedId,
  onSelectBlock,
  onAction,
}: {
  findings: Finding[];
  subtitle: string;
  selectedId: string | null;
  onSelectBlock(id: string): void;
  onAction(finding: Finding): void;
}) {
  return (
    <section className="card findings" aria-labelledby="checks-title">
      <h3 className="card-title" id="checks-title">
        Checks
      </h3>
      <p className="muted card-subtitle">{subtitle}</p>
      {findings.length > 0 && (
        <ul className="finding-list">
          {findings.map((f) => (
            <FindingItem
              key={f.id}
              finding={f}
              selected={f.blockId !== undefined && f.blockId === selectedId}
              onSelectBlock={onSelectBlock}
              onAction={onAction}
            />
          ))}
        </ul>
      )}
    </section>
  );
});

function FindingItem({
  finding: f,
  selected,
  onSelectBlock,
  onAction,
}: {
  finding: Finding;
  selected: boolean;
  onSelectBlock(id: string): void;
  onAction(finding: Finding): void;
}) {
  const blockId = f.blockId;
  return (
    <li className={`finding tone-border-${f.severity}${selected ? ' row-selected' : ''}`} data-finding-id={f.id}>
      <div className="finding-head">
        <span className={`severity tone-${f.severity}`}>{SEVERITY[f.severity]}</span>
        {blockId ? (
          <button type="button" className="finding-title link-like" onClick={() => onSelectBlock(blockId)}>
            {f.title}
          </button>
        ) : (
          <span className="finding-title">{f.title}</span>
        )}
      </div>
      {f.fix && <p className="finding-fix">Suggestion: {f.fix}</p>}
      <details className="finding-details">
        <summary>Details</summary>
        <p>{f.detail}</p>
      </details>
      <FindingWhyLine why={f.why} />
      {f.blockAction && (
        <div className="button-row">
          <button type="button" className="button" onClick={() => onAction(f)}>
            {f.blockAction.label}
          </button>
        </div>
      )}
    </li>
  );
}
