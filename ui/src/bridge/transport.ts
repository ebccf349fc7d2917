import type { Result } from './result';

// How the page reaches the native side: the Qt web channel inside the app, or HTTP
// to the dev server. Both carry JSON texts and answer with a decoded value or an error.
export interface Transport {
  command(name: string, argsJson: string): Promise<Result<unknown>>;
  platform(op: string, argsJson: string): Promise<Result<unknown>>;
}
