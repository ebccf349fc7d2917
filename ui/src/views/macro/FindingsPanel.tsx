import { useState } from 'react';
import type { Finding } from '../../bridge';

const SEVERITY = { critical: 'Must fix', warning: 'Warning', info: 'Note' } as const;

// "Checks": the plan's findings as previewed. A finding about a block selects it; its
// action button saves the block with the finding's patch. Ignored findings move to a
// fold of their own and can be brought back.
export function FindingsPanel({
  findings,
  subtitle,
  ignored,
  selectedId,
  onSelectBlock,
  onAction,
  onIgnore,
}: {
  findings: Finding[];
  subtitle: string;
  ignored: string[];
  selectedId: string | null;
  onSelectBlock(id: string): void;
  onAction(finding: Finding): void;
  onIgnore(id: string, ignored: boolean): void;
}) {
  const active = findings.filter((f) => !ignored.includes(f.id));
  const set = findings.filter((f) => ignored.includes(f.id));
  const [showIgnored, setShowIgnored] = useState(false);
  return (
    <section className="card findings" aria-labelledby="checks-title">
      <h3 className="card-title" id="checks-title">
        Checks
      </h3>
      <p className="muted card-subtitle">{subtitle}</p>
      {active.length > 0 && (
        <ul className="finding-list">
          {active.map((f) => (
            <FindingItem
              key={f.id}
              finding={f}
              selected={f.blockId !== undefined && f.blockId === selectedId}
              onSelectBlock={onSelectBlock}
              onAction={onAction}
              ignoreLabel="Ignore"
              onIgnore={() => onIgnore(f.id, true)}
            />
          ))}
        </ul>
      )}
      {set.length > 0 && (
        <div className="ignored-findings">
          <button type="button" className="link-button" aria-expanded={showIgnored} onClick={() => setShowIgnored(!showIgnored)}>
            {showIgnored ? 'Hide ignored' : `Show ignored (${set.length})`}
          </button>
          {showIgnored && (
            <ul className="finding-list">
              {set.map((f) => (
                <FindingItem
                  key={f.id}
                  finding={f}
                  selected={false}
                  onSelectBlock={onSelectBlock}
                  onAction={onAction}
                  ignoreLabel="Un-ignore"
                  onIgnore={() => onIgnore(f.id, false)}
                />
              ))}
            </ul>
          )}
        </div>
      )}
    </section>
  );
}

function FindingItem({
  finding: f,
  selected,
  onSelectBlock,
  onAction,
  ignoreLabel,
  onIgnore,
}: {
  finding: Finding;
  selected: boolean;
  onSelectBlock(id: string): void;
  onAction(finding: Finding): void;
  ignoreLabel: string;
  onIgnore(): void;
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
      <div className="button-row">
        {f.blockAction && (
          <button type="button" className="button" onClick={() => onAction(f)}>
            {f.blockAction.label}
          </button>
        )}
        <button type="button" className="button button-quiet" onClick={onIgnore}>
          {ignoreLabel}
        </button>
      </div>
    </li>
  );
}
