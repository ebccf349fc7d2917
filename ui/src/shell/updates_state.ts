import type { ShownReleaseEntry } from '../bridge';
import type { UpdateOffer } from '../bridge/platform';

// What the shell knows about updates and release notes: the running version, the
// last check's outcome, an offered update with its notes since the running version,
// a download in progress or its failure, and the release notes due after start-up.

export type UpdateCheck =
  | { kind: 'idle' }
  | { kind: 'checking' }
  | { kind: 'upToDate' }
  | { kind: 'available' }
  | { kind: 'failed'; error: string };

export interface UpdatesSlice {
  // null until the platform has answered.
  running: string | null;
  check: UpdateCheck;
  offer: UpdateOffer | null;
  // The offer's release notes above the running version.
  offerEntries: ShownReleaseEntry[];
  // Whether the offer banner shows: set by the start-up check, cleared by "Later".
  banner: boolean;
  // While installing: "Downloading 42 %" or "Downloading…"; null otherwise.
  downloading: string | null;
  installError: string | null;
  // The release notes after an update; empty once dismissed.
  releaseNotes: ShownReleaseEntry[];
}

export const initialUpdates: UpdatesSlice = {
  running: null,
  check: { kind: 'idle' },
  offer: null,
  offerEntries: [],
  banner: false,
  downloading: null,
  installError: null,
  releaseNotes: [],
};

export type UpdatesAction =
  | { type: 'appVersion'; version: string }
  | { type: 'updateChecking' }
  | { type: 'updateChecked'; offer: UpdateOffer | null; entries: ShownReleaseEntry[]; banner: boolean }
  // A null error (a quiet start-up check) leaves no outcome to show.
  | { type: 'updateCheckFailed'; error: string | null }
  | { type: 'updateDismissed' }
  | { type: 'updateDownloading'; status: string }
  | { type: 'updateInstallFailed'; error: string }
  | { type: 'releaseNotes'; entries: ShownReleaseEntry[] };

export function updatesReducer(state: UpdatesSlice, action: UpdatesAction): UpdatesSlice {
  switch (action.type) {
    case 'appVersion':
      return { ...state, running: action.version };
    case 'updateChecking':
      return { ...state, check: { kind: 'checking' } };
    case 'updateChecked':
      return {
        ...state,
        check: { kind: action.offer ? 'available' : 'upToDate' },
        offer: action.offer,
        offerEntries: action.entries,
        // A later manual check keeps a banner the start-up check showed.
        banner: action.offer !== null && (action.banner || state.banner),
        installError: null,
      };
    case 'updateCheckFailed':
      return { ...state, check: action.error === null ? { kind: 'idle' } : { kind: 'failed', error: action.error } };
    case 'updateDismissed':
      return { ...state, banner: false };
    case 'updateDownloading':
      return { ...state, downloading: action.status, installError: null };
    case 'updateInstallFailed':
      return { ...state, downloading: null, installError: action.error };
    case 'releaseNotes':
      return { ...state, releaseNotes: action.entries };
  }
}
