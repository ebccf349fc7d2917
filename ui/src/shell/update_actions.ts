import type { Bridge, Result, Settings, ShownReleaseEntry } from '../bridge';
import { fail, ok } from '../bridge';
import type { UpdateOffer } from '../bridge/platform';
import embeddedNotes from '../assets/release_notes.md?raw';
import type { ShellStore } from './state';

// How often the download's progress is asked while an update installs.
export const PROGRESS_POLL_MS = 250;

export interface UpdateActions {
  // The running version, asked of the platform once and kept.
  appVersion(): Promise<Result<string>>;
  // Asks the product's site; the outcome is kept for the Updates card. The start-up
  // check shows an offer in the update banner and keeps its failure quiet.
  checkForUpdate(options?: { startup?: boolean }): Promise<Result<UpdateOffer | null>>;
  // Downloads and installs the offered version, then restarts; a failure is kept
  // as the install error and the buttons return.
  installUpdate(): Promise<Result<null>>;
  dismissUpdate(): void;
  dismissReleaseNotes(): Promise<Result<null>>;
  // The once-per-start tasks: the update check (unless turned off) and the release
  // notes. Their failures stay silent.
  startUpdateTasks(): Promise<void>;
}

// Whether the user went through set-up (or had a plan before there was one).
const isSetUp = (settings: Settings) => settings.onboarded === '1' || settings.plan_seeded === '1';

export function createUpdateActions(bridge: Bridge, store: ShellStore, notes: string = embeddedNotes): UpdateActions {
  const { core, host, platform } = bridge;
  const dispatch = store.dispatch;
  const updates = () => store.getState().updates;

  async function appVersion(): Promise<Result<string>> {
    const known = updates().running;
    if (known !== null) return ok(known);
    const version = await platform.appVersion();
    if (version.ok) dispatch({ type: 'appVersion', version: version.value });
    return version;
  }

  async function checkForUpdate({ startup = false } = {}): Promise<Result<UpdateOffer | null>> {
    dispatch({ type: 'updateChecking' });
    const [offer, running] = await Promise.all([platform.checkForUpdate(), appVersion()]);
    if (!offer.ok) {
      dispatch({ type: 'updateCheckFailed', error: startup ? null : offer.error });
      return offer;
    }
    let entries: ShownReleaseEntry[] = [];
    // Without the running version no notes can be placed; the offer still stands.
    if (offer.value && running.ok) {
      const shown = core.call('updateReleaseNotes', {
        notes: offer.value.notes,
        running: running.value,
        version: offer.value.version,
      });
      if (shown.ok) entries = shown.value;
    }
    dispatch({ type: 'updateChecked', offer: offer.value, entries, banner: startup });
    return offer;
  }

  async function installUpdate(): Promise<Result<null>> {
    const offer = updates().offer;
    if (!offer) return fail('No update is available.');
    if (updates().downloading !== null) return fail('The update is already downloading.');
    dispatch({ type: 'updateDownloading', status: 'Downloading…' });
    let installing = true;
    const poll = setInterval(async () => {
      const progress = await platform.updateProgress();
      if (!installing || !progress.ok || progress.value === null) return;
      const status = core.call('updateDownloadStatus', progress.value);
      if (status.ok) dispatch({ type: 'updateDownloading', status: status.value });
    }, PROGRESS_POLL_MS);
    const installed = await platform.installUpdate(offer.version).finally(() => {
      installing = false;
      clearInterval(poll);
    });
    if (!installed.ok) {
      dispatch({ type: 'updateInstallFailed', error: installed.error });
      return installed;
    }
    const restarted = await platform.restart();
    if (!restarted.ok) dispatch({ type: 'updateInstallFailed', error: restarted.error });
    return restarted;
  }

  async function storeLastSeen(running: string, settings: Settings): Promise<Result<null>> {
    if (settings.last_seen_version === running) return ok(null);
    const written = await host.call('set_setting', { key: 'last_seen_version', value: running });
    if (written.ok) dispatch({ type: 'settingChanged', key: 'last_seen_version', value: running });
    return written;
  }

  async function showReleaseNotes(): Promise<void> {
    const [running, settings] = await Promise.all([appVersion(), host.call('get_settings', {})]);
    if (!running.ok || !settings.ok) return;
    const entries = core.call('startupReleaseNotes', {
      running: running.value,
      lastSeen: settings.value.last_seen_version ?? null,
      setUp: isSetUp(settings.value),
      notes,
    });
    if (entries.ok && entries.value.length > 0) dispatch({ type: 'releaseNotes', entries: entries.value });
    // Written at once, so the notes show after this start only.
    await storeLastSeen(running.value, settings.value);
  }

  return {
    appVersion,
    checkForUpdate,
    installUpdate,
    dismissUpdate: () => dispatch({ type: 'updateDismissed' }),
    async dismissReleaseNotes() {
      dispatch({ type: 'releaseNotes', entries: [] });
      const running = await appVersion();
      if (!running.ok) return running;
      return storeLastSeen(running.value, store.getState().settings.values ?? {});
    },
    async startUpdateTasks() {
      const settings = await host.call('get_settings', {});
      // Only "0" turns the check off; settings that cannot be read leave it on.
      const checkOnStart = !(settings.ok && settings.value.update_check_on_start === '0');
      await Promise.all([showReleaseNotes(), checkOnStart ? checkForUpdate({ startup: true }) : null]);
    },
  };
}
