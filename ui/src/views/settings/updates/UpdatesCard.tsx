import { useEffect } from 'react';
import type { UpdateCheck } from '../../../shell/updates_state';
import { Card } from '../../../widgets/Card';
import { ReleaseEntries } from '../../../widgets/ReleaseEntries';
import type { ViewProps } from '../../view_props';

function checkText(check: UpdateCheck, version: string | undefined): string | null {
  switch (check.kind) {
    case 'idle':
      return null;
    case 'checking':
      return 'Checking…';
    case 'upToDate':
      return 'Tarvolen is up to date.';
    case 'available':
      return `Tarvolen ${version ?? ''} is available.`;
    case 'failed':
      return `Couldn't check for updates (${check.error}).`;
  }
}

// The running version, the start-up check setting, a manual check and, when an
// update is offered, its notes and the install button.
export function UpdatesCard({ state, actions }: ViewProps) {
  const { running, check, offer, offerEntries, downloading, installError } = state.updates;
  const settings = state.settings.values;
  const checkOnStart = settings?.update_check_on_start !== '0';

  useEffect(() => {
    if (running === null) void actions.appVersion();
  }, [actions, running]);

  const status = checkText(check, offer?.version);
  const checking = check.kind === 'checking';
  return (
    <Card title="Updates">
      <div className="updates-card">
        <p>
          This is Tarvolen {running ?? '…'}. Updates come from the Tarvolen website and are signed, so only packages
          carrying Tarvolen's signature are installed. Checking reads one small file and sends nothing about you.
        </p>
        <label className="check-row">
          <input
            type="checkbox"
            checked={checkOnStart}
            disabled={settings === null}
            onChange={(e) =>
              void actions.saveSetting('update_check_on_start', e.target.checked ? '1' : '0', 'save the update setting')
            }
          />
          Check for updates when Tarvolen starts
        </label>
        <div className="update-line">
          <button
            type="button"
            className="button"
            disabled={checking || downloading !== null}
            onClick={() => void actions.checkForUpdate()}
          >
            {checking ? 'Checking…' : 'Check now'}
          </button>
          {status !== null && !checking && (
            <span role="status" className="update-status">
              {status}
            </span>
          )}
        </div>
        {offer !== null && check.kind === 'available' && (
          <div className="update-line">
            {downloading !== null ? (
              <span className="update-status">{downloading}</span>
            ) : (
              <button type="button" className="button button-primary" onClick={() => void actions.installUpdate()}>
                Install {offer.version} and restart
              </button>
            )}
            {installError !== null && <span className="update-error">{installError}</span>}
          </div>
        )}
        {offer !== null && check.kind === 'available' && offerEntries.length > 0 && running !== null && (
          <div>
            <p>What's new since {running}:</p>
            <ReleaseEntries entries={offerEntries} />
          </div>
        )}
      </div>
    </Card>
  );
}
