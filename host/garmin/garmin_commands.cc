/*
 * Binds each Garmin and activity-file command name to a handler that reads its arguments from
 * CommandArgs and forwards them to the key, sync or file functions. A missing or wrongly typed
 * argument returns that argument's error at once, before any work is done. Handlers that reach
 * Garmin capture the service by value, so each keeps its own copy after registration returns.
 */
#include "host/garmin/garmin_commands.h"

#include "host/files/file_commands.h"
#include "host/garmin/garmin_sync.h"
#include "host/garmin/key_commands.h"
#include "host/garmin/key_store.h"

namespace tarvolen::host::garmin {

void registerGarminCommands(CommandRegistry& registry, const GarminService& service) {
  registry.setHandler("garmin_status", [](AppState& state, const CommandArgs&) {
    // Status looks for the key under HOME as well, so just asking for status can copy a legacy key
    // into the key file.
    return garminStatus(state, legacyKeyHome());
  });
  registry.setHandler("garmin_clear_key", [](AppState& state, const CommandArgs&) -> CommandResult {
    // removeKey treats a missing key file as success, so clearing an absent key also answers null.
    if (auto removed = removeKey(state.dataDir); !removed) return std::unexpected(removed.error());
    return Json(nullptr);
  });
  registry.setHandler("garmin_set_key", [service](AppState& state, const CommandArgs& args) -> CommandResult {
    auto key = args.text("key");
    if (!key) return std::unexpected(key.error());
    return setKey(state, service, *key);
  });
  registry.setHandler("garmin_sync", [service](AppState& state, const CommandArgs& args) -> CommandResult {
    // Both arguments are read before anything runs, so a bad "today" fails even when "full" is
    // valid.
    auto full = args.boolean("full");
    if (!full) return std::unexpected(full.error());
    auto today = args.text("today");
    if (!today) return std::unexpected(today.error());
    return garminSync(state, service, *full, *today);
  });
  registry.setHandler("garmin_files_status", [](AppState& state, const CommandArgs& args) -> CommandResult {
    auto today = args.text("today");
    if (!today) return std::unexpected(today.error());
    return files::filesStatus(state, *today);
  });
  registry.setHandler("garmin_fetch_files", [service](AppState& state, const CommandArgs& args) -> CommandResult {
    auto today = args.text("today");
    if (!today) return std::unexpected(today.error());
    // The file count limit is read as an unsigned 32-bit argument and passed on unchanged.
    auto max = args.u32("max");
    if (!max) return std::unexpected(max.error());
    return files::fetchFiles(state, service, *today, *max);
  });
  registry.setHandler("read_activity_file", [](AppState& state, const CommandArgs& args) -> CommandResult {
    auto id = args.text("id");
    if (!id) return std::unexpected(id.error());
    return files::readActivityFile(state, *id);
  });
  registry.setHandler("list_activity_file_ids",
                      [](AppState& state, const CommandArgs&) { return files::listActivityFileIds(state); });
}

}  // namespace tarvolen::host::garmin
