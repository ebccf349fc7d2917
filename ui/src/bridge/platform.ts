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

// Native facilities of the window host. Dialogs answer null when the user cancels.
export interface Platform {
  openDialog(options: OpenDialogOptions): Promise<Result<string | string[] | null>>;
  saveDialog(options: SaveDialogOptions): Promise<Result<string | null>>;
  openUrl(url: string): Promise<Result<null>>;
  appVersion(): Promise<Result<string>>;
  restart(): Promise<Result<null>>;
  // Puts the text on the system clipboard.
  copyText(text: string): Promise<Result<null>>;
}

const isText = (v: unknown) => typeof v === 'string';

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
  };
}
