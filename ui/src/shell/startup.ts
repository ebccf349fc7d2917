import type { Host, Result, Settings } from '../bridge';
import { ok } from '../bridge';
import type { Workspace } from './workspace';

// The settings step that runs before every load: the core decides which settings are
// due (legacy defaults of a seeded plan), the shell writes them one after the other.
// Answers the settings as they now stand (so the theme can apply before the rest has
// loaded), or the first failure's text.
export async function runStartupSettingsStep(host: Host, workspace: Workspace): Promise<Result<Settings>> {
  const settings = await host.call('get_settings', {});
  if (!settings.ok) return settings;
  const writes = workspace.startupSettingWrites(settings.value);
  if (!writes.ok) return writes;
  const settingsNow = { ...settings.value };
  for (const write of writes.value) {
    const written = await host.call('set_setting', write);
    if (!written.ok) return written;
    settingsNow[write.key] = write.value;
  }
  return ok(settingsNow);
}
