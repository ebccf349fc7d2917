import { memo } from 'react';
import type { ActivitySpan, UndoButton } from './workspace';

interface TopBarProps {
  title: string;
  // Shown on Where I stand only.
  span: ActivitySpan | null;
  // Undo and the activity button; left out on the setup view.
  controls: boolean;
  undo: UndoButton;
  onUndo: () => void;
  // Whether Garmin has been synced before: then the button syncs, else it leads to
  // the import and Garmin settings.
  garminConnected: boolean;
  syncing: boolean;
  onSync: () => void;
  onImport: () => void;
}

function spanText(span: ActivitySpan): string {
  const text = `${span.count} activities from ${span.firstDate} to ${span.lastDate}`;
  return span.fromGarmin ? `${text} · activity data: Garmin Connect` : text;
}

// Memoised: a change to the plan or the page that leaves its texts as they are leaves it
// as it is.
export const TopBar = memo(function TopBar(props: TopBarProps) {
  const { title, span, controls, undo, syncing } = props;
  return (
    <header className="topbar">
      <h1 className="topbar-title">{title}</h1>
      {span && <p className="topbar-span">{spanText(span)}</p>}
      {controls && (
        <div className="topbar-actions">
          <button
            type="button"
            className="button"
            title={undo.tooltip}
            disabled={!undo.enabled}
            onClick={props.onUndo}
          >
            {undo.text}
          </button>
          {props.garminConnected ? (
            // The name stays "Sync Garmin" while it runs; the visible text says so.
            <button
              type="button"
              className="button button-primary"
              aria-label="Sync Garmin"
              aria-busy={syncing}
              title="Fetch the last 14 days from Garmin Connect"
              disabled={syncing}
              onClick={props.onSync}
            >
              {syncing && <span className="spinner" aria-hidden="true" />}
              {syncing ? 'Syncing…' : 'Sync Garmin'}
            </button>
          ) : (
            <button
              type="button"
              className="button button-primary"
              title="Import a Strava export or activity files, or connect Garmin, in Settings"
              onClick={props.onImport}
            >
              Import activities
            </button>
          )}
        </div>
      )}
    </header>
  );
});
