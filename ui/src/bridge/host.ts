import { fail, type Result } from './result';
import type { Transport } from './transport';

export type Settings = Record<string, string>;

// Argument and result shapes of the host commands the page uses so far.
export interface HostCommands {
  get_settings: { args: Record<string, never>; result: Settings };
  set_setting: { args: { key: string; value: string }; result: null };
}

export type CommandName = keyof HostCommands;

export interface Host {
  call<N extends CommandName>(name: N, args: HostCommands[N]['args']): Promise<Result<HostCommands[N]['result']>>;
}

// Checks the parts of a result the shell relies on, so a malformed answer becomes an
// error text instead of a crash deep inside a view.
const resultChecks: { [N in CommandName]: (v: unknown) => boolean } = {
  get_settings: (v) =>
    v !== null && typeof v === 'object' && !Array.isArray(v) && Object.values(v).every((x) => typeof x === 'string'),
  set_setting: (v) => v === null,
};

export function createHost(transport: Transport): Host {
  return {
    async call(name, args) {
      const reply = await transport.command(name, JSON.stringify(args));
      if (!reply.ok) return reply;
      if (!resultChecks[name](reply.value)) return fail(`The host sent an unexpected result for ${name}.`);
      return reply as Result<never>;
    },
  };
}
