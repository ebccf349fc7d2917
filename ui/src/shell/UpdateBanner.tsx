import { useState } from 'react';
import { ReleaseEntries } from '../widgets/ReleaseEntries';
import type { UpdatesSlice } from './updates_state';

// The update found at start-up: its version, its notes on request, and install or
// later. While it downloads the buttons give way to the progress; a failure is shown
// after them and they return.
export function UpdateBanner(props: { updates: UpdatesSlice; onInstall: () => void; onLater: () => void }) {
  const { offer, offerEntries, downloading, installError } = props.updates;
  const [open, setOpen] = useState(false);
  if (!offer) return null;
  const hasNotes = offerEntries.length > 0;
  return (
    <div className="banner banner-update" role="status">
      <div className="banner-body">
        <div className="banner-line">
          <span>Tarvolen {offer.version} is available.</span>
          {hasNotes && (
            <button type="button" className="link-button" aria-expanded={open} onClick={() => setOpen(!open)}>
              {open ? "Hide what's new" : "What's new"}
            </button>
          )}
          {downloading !== null ? (
            <span className="update-status">{downloading}</span>
          ) : (
            <span className="button-row">
              <button type="button" className="button button-primary" onClick={props.onInstall}>
                Install and restart
              </button>
              <button type="button" className="button" onClick={props.onLater}>
                Later
              </button>
            </span>
          )}
          {installError !== null && <span className="update-error">{installError}</span>}
        </div>
        {open && hasNotes && <ReleaseEntries entries={offerEntries} />}
      </div>
    </div>
  );
}
