import type { Bridge, Result } from '../bridge';
import { fail } from '../bridge';
import type { Settings } from '../bridge/host';

interface SettingWrite {
  key: string;
  value: string;
}

const isWriteList = (v: unknown): v is SettingWrite[] =>
  Array.isArray(v) && v.every((w) => typeof w?.key === 'string' && typeof w?.value === 'string');

// The settings step that runs before every load: the core decides which settings are
// due (legacy defaults of a seeded plan), the shell writes them one after the other.
// Answers nothing on success, or the first failure's text.
export async function runStartupSettingsStep(bridge: Bridge): Promise<Result<null>> {
  const settings = await bridge.host.call('get_settings', {});
  if (!settings.ok) return settings;
  const writes = bridge.core.call('startupSettingWrites', { settings: settings.value as Settings });
  if (!writes.ok) return writes;
  if (!isWriteList(writes.value)) return fail('The core sent an unexpected answer for the start-up settings.');
  for (const write of writes.value) {
    const written = await bridge.host.call('set_setting', write);
    if (!written.ok) return written;
  }
  return { ok: true, value: null };
}
