import type { WeekView } from '../../bridge';

// The summary tiles; the week tile's block name opens the block in Macro plan.
export function WeekTiles({ tiles, onOpenBlock }: { tiles: WeekView['tiles']; onOpenBlock(id: string): void }) {
  return (
    <div className="week-tiles">
      {tiles.map((t) => (
        <div key={t.id} className={`week-tile tile-${t.id}`} data-tile={t.id}>
          <div className="tile-label">{t.label}</div>
          {t.paces ? (
            <dl className="pace-rows num">
              {t.paces.map((p) => (
                <div key={p.zone}>
                  <dt>{p.zone}</dt>
                  <dd>{p.range}</dd>
                </div>
              ))}
            </dl>
          ) : t.blockId ? (
            <button type="button" className="link-button tile-value" title={t.tooltip} onClick={() => onOpenBlock(t.blockId!)}>
              {t.value}
            </button>
          ) : (
            <div className="tile-value num">{t.value}</div>
          )}
          {t.note && <div className="tile-note num">{t.note}</div>}
        </div>
      ))}
    </div>
  );
}
