// A row of summary tiles: a label, a value and an optional note, each as the core wrote it.
export interface Tile {
  label: string;
  value: string;
  note?: string | null;
}

export function Tiles({ tiles }: { tiles: readonly Tile[] }) {
  return (
    <div className="tiles">
      {tiles.map((t) => (
        <div key={t.label} className="tile">
          <div className="tile-label">{t.label}</div>
          <div className="tile-value">{t.value}</div>
          {t.note && <div className="tile-note muted">{t.note}</div>}
        </div>
      ))}
    </div>
  );
}
