import { Card } from '../../../widgets/Card';

// Placeholder until the import card lands: keeps the snapshot import reachable.
export function ImportCard({ onImportSnapshot }: { onImported: () => void; onImportSnapshot?: () => void }) {
  return (
    <Card title="Import activities">
      <div className="button-row">
        <button type="button" className="button" onClick={onImportSnapshot}>
          Import a Strava snapshot
        </button>
      </div>
    </Card>
  );
}
