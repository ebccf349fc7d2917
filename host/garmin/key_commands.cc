/*
 * Checks a pasted Garmin key with Garmin before storing it, and builds the status answer from the
 * key file and two settings. Error texts that may contain the pasted key pass through hideSecrets.
 */
#include "host/garmin/key_commands.h"

#include "host/garmin/key_store.h"
#include "host/garmin/secret_text.h"
#include "host/settings/settings_store.h"

namespace tarvolen::host::garmin {

CommandResult setKey(AppState& state, const GarminService& service, std::string_view key) {
  // Surrounding blanks are removed before the check and the save, so a key pasted with a trailing
  // line break is stored without it.
  const std::string_view trimmed = trimBlank(key);
  if (trimmed.empty()) return std::unexpected(std::string(kPasteKeyFirstText));
  {
    // The client exists only inside this block; connecting is used purely as a check of the key.
    auto client = connectGarmin(service, trimmed);
    if (!client) return std::unexpected(hideSecrets(client.error(), {trimmed}));
  }
  if (auto saved = saveKey(state.dataDir, trimmed); !saved) {
    return std::unexpected(hideSecrets(saved.error(), {trimmed}));
  }
  return Json(nullptr);
}

CommandResult garminStatus(AppState& state, const std::optional<std::filesystem::path>& home) {
  // The key is loaded before the database lock is taken; whether it came from the key file or the
  // legacy file decides keySource.
  const auto key = loadKey(state.dataDir, home);
  auto db = state.db.lock();
  if (!db) return std::unexpected(db.error());
  auto lastSync = readSetting(**db, "garmin_last_sync");
  if (!lastSync) return std::unexpected(lastSync.error());
  auto syncOnStart = readSetting(**db, "garmin_sync_on_start");
  if (!syncOnStart) return std::unexpected(syncOnStart.error());

  Json status = Json::object();
  status["hasKey"] = key.has_value();
  status["keySource"] = key ? Json(std::string(keySourceText(key->source))) : Json(nullptr);
  status["lastSync"] = *lastSync ? Json(**lastSync) : Json(nullptr);
  // Off only when the setting is exactly "0"; a missing setting reads as on.
  status["syncOnStart"] = *syncOnStart != std::optional<std::string>("0");
  return status;
}

}  // namespace tarvolen::host::garmin
