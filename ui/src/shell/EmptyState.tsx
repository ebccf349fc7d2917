import { Card } from '../widgets/Card';

// Where I stand before any activity is stored.
export function EmptyState({ onConnect, onImport }: { onConnect: () => void; onImport: () => void }) {
  return (
    <Card>
      <div className="empty-state">
        <h2 className="empty-title">No activities yet</h2>
        <p className="muted">
          Connect your Garmin account in Settings to see where you stand, or import a Strava snapshot file.
        </p>
        <div className="button-row">
          <button type="button" className="button button-primary" onClick={onConnect}>
            Connect Garmin
          </button>
          <button type="button" className="button" onClick={onImport}>
            Import a Strava snapshot
          </button>
        </div>
      </div>
    </Card>
  );
}
