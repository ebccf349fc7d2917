import type { ShownReleaseEntry } from '../bridge';
import { ReleaseEntries } from '../widgets/ReleaseEntries';

// Shown once after Tarvolen updated: the changes since the version used before.
export function ReleaseNotesBanner(props: { running: string; entries: ShownReleaseEntry[]; onDismiss: () => void }) {
  return (
    <div className="banner banner-info" role="status">
      <div className="banner-body">
        <span className="banner-text">
          Tarvolen updated to {props.running}. What's new:
        </span>
        <ReleaseEntries entries={props.entries} />
      </div>
      <button type="button" className="banner-close" aria-label="Dismiss the release notes" onClick={props.onDismiss}>
        ×
      </button>
    </div>
  );
}
