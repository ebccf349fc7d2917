#include "host/commands/registry.h"

#include <algorithm>

#include "host/commands/reset_command.h"
#include "host/commands/settings_commands.h"
#include "host/garmin/garmin_commands.h"
#include "host/store/activity_commands.h"
#include "host/store/plan_commands.h"

namespace tarvolen::host {

void CommandRegistry::define(std::string name, bool longRunning, CommandHandler handler) {
  auto it = std::find_if(commands_.begin(), commands_.end(), [&](const Command& c) { return c.name == name; });
  if (it != commands_.end()) {
    it->handler = std::move(handler);
    it->longRunning = longRunning;
    return;
  }
  commands_.push_back(Command{std::move(name), std::move(handler), longRunning});
}

void CommandRegistry::setHandler(std::string_view name, CommandHandler handler) {
  auto it = std::find_if(commands_.begin(), commands_.end(), [&](const Command& c) { return c.name == name; });
  if (it != commands_.end()) {
    it->handler = std::move(handler);
    return;
  }
  commands_.push_back(Command{std::string(name), std::move(handler), false});
}

const Command* CommandRegistry::find(std::string_view name) const {
  auto it = std::find_if(commands_.begin(), commands_.end(), [&](const Command& c) { return c.name == name; });
  return it == commands_.end() ? nullptr : &*it;
}

std::vector<std::string> CommandRegistry::names() const {
  std::vector<std::string> names;
  names.reserve(commands_.size());
  for (const auto& command : commands_) names.push_back(command.name);
  return names;
}

CommandHandler notAvailableHandler(std::string name) {
  return [text = name + " is not available in this version yet"](AppState&, const CommandArgs&) -> CommandResult {
    return std::unexpected(text);
  };
}

CommandRegistry makeCommandRegistry() {
  struct Entry {
    const char* name;
    bool longRunning;
  };
  // Every host command, in the order the host registers them. The
  // long-running ones (imports, Garmin sync and file fetch) are served off the
  // window's thread.
  static constexpr Entry kCommands[] = {
      {"import_strava_snapshot", true},
      {"get_settings", false},
      {"set_setting", false},
      {"get_plan", false},
      {"seed_plan_once", false},
      {"reset_all_data", false},
      {"read_share_file", false},
      {"write_share_file", false},
      {"replace_plan", false},
      {"upsert_race", false},
      {"delete_race", false},
      {"save_activity_metrics", false},
      {"list_activities", false},
      {"upsert_goal", false},
      {"delete_goal", false},
      {"upsert_block", false},
      {"delete_block", false},
      {"set_commute_km", false},
      {"set_commute_exception", false},
      {"list_week_edits", false},
      {"save_week_edits", false},
      {"list_fitness_tests", false},
      {"upsert_fitness_test", false},
      {"delete_fitness_test", false},
      {"list_ignored_findings", false},
      {"set_finding_ignored", false},
      {"garmin_status", false},
      {"garmin_clear_key", false},
      {"garmin_files_status", false},
      {"read_activity_file", false},
      {"list_health", false},
      {"list_activity_file_ids", false},
      {"list_activity_metrics", false},
      {"garmin_set_key", false},
      {"garmin_sync", true},
      {"garmin_fetch_files", true},
      {"read_strava_export", true},
      {"read_import_file", true},
      {"import_activity_items", true},
  };

  CommandRegistry registry;
  for (const Entry& entry : kCommands) {
    registry.define(entry.name, entry.longRunning, notAvailableHandler(entry.name));
  }
  registry.setHandler("get_settings", getSettingsCommand);
  registry.setHandler("set_setting", setSettingCommand);
  registry.setHandler("reset_all_data", resetAllDataCommand);
  registerPlanStoreCommands(registry);
  registerActivityStoreCommands(registry);
  garmin::registerGarminCommands(registry, garmin::garminConnectService());
  return registry;
}

}  // namespace tarvolen::host
