import { fail, type Result } from './result';
import type { Transport } from './transport';

export interface FileFilter {
  name: string;
  extensions: string[];
}

export interface OpenDialogOptions {
  mode: 'file' | 'files' | 'folder';
  title?: string;
  filters?: FileFilter[];
}

export interface SaveDialogOptions {
  title?: string;
  defaultName?: string;
  filters?: FileFilter[];
}

// An update the product's site offers: its version and its release notes (null when
// it carries none). The native side has checked the manifest's signature.
export interface UpdateOffer {
  version: string;
  notes: string | null;
}

// How far a running update download is: bytes received and the announced length.
export interface UpdateProgress {
  received: number;
  total: number | null;
}

// Native facilities of the window host. Dialogs answer null when the user cancels.
export interface Platform {
  openDialog(options: OpenDialogOptions): Promise<Result<string | string[] | null>>;
  saveDialog(options: SaveDialogOptions): Promise<Result<string | null>>;
  openUrl(url: string): Promise<Result<null>>;
  appVersion(): Promise<Result<string>>;
  restart(): Promise<Result<null>>;
  // Puts the text on the system clipboard.
  copyText(text: string): Promise<Result<null>>;
  // null when the running version is the newest.
  checkForUpdate(): Promise<Result<UpdateOffer | null>>;
  // Downloads, verifies and installs the version; null once done (then `restart`).
  installUpdate(version: string): Promise<Result<null>>;
  // null when no download runs.
  updateProgress(): Promise<Result<UpdateProgress | null>>;
}

const isText = (v: unknown) => typeof v === 'string';
const isCount = (v: unknown) => typeof v === 'number' && Number.isFinite(v) && v >= 0;
const isRecord = (v: unknown): v is Record<string, unknown> => typeof v === 'object' && v !== null && !Array.isArray(v);
const isOffer = (v: unknown) => isRecord(v) && isText(v.version) && (v.notes === null || isText(v.notes));
const isProgress = (v: unknown) => isRecord(v) && isCount(v.received) && (v.total === null || isCount(v.total));

// Only web pages and mail go to the system; checked here too so a bad link fails
// with a clear text before it reaches the native side.
export function isOpenableUrl(url: string): boolean {
  try {
    return ['http:', 'https:', 'mailto:'].includes(new URL(url).protocol);
  } catch {
    return false;
  }
}

export function createPlatform(transport: Transport): Platform {
  const run = async <T>(op: string, args: object, check: (v: unknown) => boolean): Promise<Result<T>> => {
    const reply = await transport.platform(op, JSON.stringify(args));
    if (!reply.ok) return reply;
    if (!check(reply.value)) return fail(`The app sent an unexpected answer for ${op}.`);
    return reply as Result<T>;
  };
  return {
    openDialog: (options) =>
      run('openDialog', options, (v) => v === null || isText(v) || (Array.isArray(v) && v.every(isText))),
    saveDialog: (options) => run('saveDialog', options, (v) => v === null || isText(v)),
    openUrl: async (url) => {
      if (!isOpenableUrl(url)) return fail('Only web and e-mail links can be opened.');
      return run('openUrl', { url }, (v) => v === null);
    },
    appVersion: () => run('appVersion', {}, isText),
    restart: () => run('restart', {}, (v) => v === null),
    copyText: (text) => run('copyText', { text }, (v) => v === null),
    checkForUpdate: () => run('checkForUpdate', {}, (v) => v === null || isOffer(v)),
    installUpdate: (version) => run('installUpdate', { version }, (v) => v === null),
    updateProgress: () => run('updateProgress', {}, (v) => v === null || isProgress(v)),
  };
}
