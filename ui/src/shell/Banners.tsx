import { memo } from 'react';
import { ReleaseNotesBanner } from './ReleaseNotesBanner';
import { UpdateBanner } from './UpdateBanner';
import type { UpdatesSlice } from './updates_state';

interface BannersProps {
  updates: UpdatesSlice;
  onDismissReleaseNotes: () => void;
  onInstallUpdate: () => void;
  onLaterUpdate: () => void;
  info: string | null;
  error: string | null;
  onDismissInfo: () => void;
  onDismissError: () => void;
  onReport: () => void;
}

// In this order: the release notes after an update, the update offer, the information
// message, then the error. Texts are rendered as text nodes only: error messages and
// an update's notes may carry anything a file or server put in them. Memoised: a plan
// change redraws the shell without touching the banners.
export const Banners = memo(function Banners(props: BannersProps) {
  const { updates, info, error, onDismissInfo, onDismissError, onReport } = props;
  return (
    <div className="banners">
      {updates.releaseNotes.length > 0 && updates.running !== null && (
        <ReleaseNotesBanner
          running={updates.running}
          entries={updates.releaseNotes}
          onDismiss={props.onDismissReleaseNotes}
        />
      )}
      {updates.banner && updates.offer !== null && (
        <UpdateBanner updates={updates} onInstall={props.onInstallUpdate} onLater={props.onLaterUpdate} />
      )}
      {info !== null && (
        <div className="banner banner-info" role="status">
          <span className="banner-text">{info}</span>
          <button type="button" className="banner-close" aria-label="Dismiss" onClick={onDismissInfo}>
            ×
          </button>
        </div>
      )}
      {error !== null && (
        <div className="banner banner-error" role="alert">
          <span className="banner-text">{error}</span>
          <button type="button" className="link-button" onClick={onReport}>
            Report this
          </button>
          <button type="button" className="banner-close" aria-label="Dismiss" onClick={onDismissError}>
            ×
          </button>
        </div>
      )}
    </div>
  );
});
