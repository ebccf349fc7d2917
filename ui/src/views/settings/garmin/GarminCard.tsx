import { useCallback, useEffect, useId, useRef, useState } from 'react';
import type { GarminStatus } from '../../../bridge';
import '../../../styles/garmin_card.css';
import '../../../styles/settings.css';
import { Card } from '../../../widgets/Card';
import type { ViewProps } from '../../view_props';
import { FilesPanel } from './FilesPanel';
import { KEY_PLACEHOLDER, statusLine } from './garmin_texts';

const CHECKING = 'Checking the key with Garmin…';
const KEY_SAVED = 'Key saved. Run a sync to bring in your activities.';
const KEY_REMOVED = 'Key removed.';

// Connecting Tarvolen to Garmin: the personal API key, sync on start, the sync
// buttons and the activity files. The sync itself is the shell's.
export function GarminCard({ state, actions, workspace, today }: ViewProps) {
  const { garmin } = actions;
  const syncing = state.ui.syncing;
  const [status, setStatus] = useState<GarminStatus | null>(null);
  const [key, setKey] = useState('');
  const [busy, setBusy] = useState(false);
  const [message, setMessage] = useState<string | null>(null);
  const keyId = useId();
  const latest = useRef(0);

  const loadStatus = useCallback(async () => {
    const request = ++latest.current;
    const answer = await garmin.status();
    if (request !== latest.current) return;
    if (answer.ok) setStatus(answer.value);
    else setMessage(answer.error);
  }, [garmin]);

  // Again whenever a sync starts or ends: it changes the last sync's date.
  useEffect(() => {
    void loadStatus();
  }, [loadStatus, syncing]);

  const formatDate = (iso: string) => {
    const shown = workspace.macro.formatDate(iso);
    return shown.ok ? shown.value : iso;
  };

  const hasKey = status?.hasKey === true;
  const canSave = !busy && key.trim() !== '';

  const saveKey = async () => {
    if (!canSave) return;
    setBusy(true);
    setMessage(CHECKING);
    try {
      const saved = await garmin.saveKey(key);
      if (saved.ok) {
        setKey('');
        setMessage(KEY_SAVED);
        await loadStatus();
      } else {
        setMessage(saved.error);
      }
    } finally {
      setBusy(false);
    }
  };

  const removeKey = async () => {
    setBusy(true);
    try {
      // A failed removal shows nothing; the status says whether a key is still there.
      if ((await garmin.removeKey()).ok) setMessage(KEY_REMOVED);
      await loadStatus();
    } finally {
      setBusy(false);
    }
  };

  const setSyncOnStart = async (on: boolean) => {
    // Ticked at once; the reload puts the stored choice back when the write failed.
    setStatus((shown) => shown && { ...shown, syncOnStart: on });
    await garmin.setSyncOnStart(on);
    await loadStatus();
  };

  return (
    <Card title="Garmin Connect">
      <p className="muted garmin-subtitle">
        Activities come from your Garmin account through Garmin's personal API. Syncing is the only time Tarvolen goes
        online.
      </p>
      <p className="garmin-status">{statusLine(status, formatDate)}</p>
      <div className="garmin-key">
        <label className="garmin-label" htmlFor={keyId}>
          Personal API key
        </label>
        <input
          id={keyId}
          className="settings-input"
          type="password"
          autoComplete="off"
          spellCheck={false}
          value={key}
          placeholder={hasKey ? KEY_PLACEHOLDER.saved : KEY_PLACEHOLDER.none}
          onChange={(e) => setKey(e.target.value)}
          onKeyDown={(e) => {
            if (e.key === 'Enter') void saveKey();
          }}
        />
        <p className="muted garmin-note">
          Create it in Garmin Connect → Settings → Personal API token. It is checked with Garmin, then stored in a file
          only your user can read, in the app's data folder (never in the database).
        </p>
      </div>
      <div className="button-row garmin-row">
        <button type="button" className="button button-primary" disabled={!canSave} onClick={() => void saveKey()}>
          Save key
        </button>
        {hasKey && (
          <button type="button" className="button" disabled={busy} onClick={() => void removeKey()}>
            Remove key
          </button>
        )}
      </div>
      <p className="garmin-message" role="status">
        {message}
      </p>
      {hasKey && status && (
        <div className="garmin-connected">
          <label className="garmin-check">
            <input
              type="checkbox"
              checked={status.syncOnStart}
              onChange={(e) => void setSyncOnStart(e.target.checked)}
            />
            Sync the last 14 days when Tarvolen starts
          </label>
          <FilesPanel garmin={garmin} today={today} syncing={syncing} />
          <div className="button-row garmin-row">
            <button
              type="button"
              className="button"
              disabled={syncing}
              onClick={() => void actions.syncGarmin({ full: false })}
            >
              {syncing ? 'Syncing…' : 'Sync now'}
            </button>
            <button
              type="button"
              className="button"
              disabled={syncing}
              title="Fetch every activity since your Garmin account started"
              onClick={() => void actions.syncGarmin({ full: true })}
            >
              Re-sync full history
            </button>
          </div>
        </div>
      )}
    </Card>
  );
}
