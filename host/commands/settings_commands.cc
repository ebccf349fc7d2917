/*
 * Two command handlers over the settings store, each holding the database lock only for the read
 * or the write it needs.
 */
#include "host/commands/settings_commands.h"

#include "host/settings/settings_store.h"

namespace tarvolen::host {

CommandResult getSettingsCommand(AppState& state, const CommandArgs&) {
  auto db = state.db.lock();
  if (!db) return std::unexpected(db.error());
  return readAllSettings(**db);
}

CommandResult setSettingCommand(AppState& state, const CommandArgs& args) {
  // Arguments are read before any lock is taken.
  auto key = args.text("key");
  // A missing or wrong argument returns its own error before the database is touched.
  if (!key) return std::unexpected(key.error());
  auto value = args.text("value");
  if (!value) return std::unexpected(value.error());
  auto db = state.db.lock();
  if (!db) return std::unexpected(db.error());
  if (auto written = writeSetting(**db, *key, *value); !written) return std::unexpected(written.error());
  return Json(nullptr);
}

}  // namespace tarvolen::host
