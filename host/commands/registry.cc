/*
 * Builds the host's command list in two passes: every name in a fixed table is first defined with
 * a placeholder handler that answers "not available", and real handlers are then put in place by
 * name. define and setHandler never stop the process; they only collect fault texts, which
 * checkedRegistry reads once building is done, printing them to stderr and aborting if there are
 * any. setHandler only finds names that define has already added, so the table must be defined
 * before any handler is set. Lookups are linear scans of one vector, which is also what keeps
 * names() in registration order.
 */
#include "host/commands/registry.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "host/commands/reset_command.h"
#include "host/commands/settings_commands.h"
#include "host/garmin/garmin_commands.h"
#include "host/imports/import_commands.h"
#include "host/share/share_file_commands.h"
#include "host/store/activity_commands.h"
#include "host/store/plan_commands.h"

namespace tarvolen::host {

namespace {

// Lower-case words joined by single underscores: "get_settings".
bool isSnakeCase(std::string_view name) {
  // Leading and trailing underscores are refused here. The loop refuses upper case, hyphens and
  // spaces, and refuses a doubled underscore through `previous`. The last check refuses a leading
  // digit. For example, "get__x" fails at its second '_', and "9lives" passes the loop but fails
  // the final check.
  if (name.empty() || name.front() == '_' || name.back() == '_') return false;
  char previous = ' ';
  for (char c : name) {
    bool sound = (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || (c == '_' && previous != '_');
    if (!sound) return false;
    previous = c;
  }
  return name.front() >= 'a' && name.front() <= 'z';
}

}  // namespace

void CommandRegistry::define(std::string name, bool longRunning, CommandHandler handler) {
  // The name is checked before the duplicate test, so a name that is both malformed and repeated
  // is reported only as malformed.
  if (!isSnakeCase(name)) {
    faults_.push_back("malformed host command name '" + name + "'");
    return;
  }
  // The first definition wins. A later one with the same name is dropped whole, together with its
  // handler and flag.
  if (find(name) != nullptr) {
    faults_.push_back("host command '" + name + "' is defined twice");
    return;
  }
  // The command goes at the end of the vector, and that order is what names() and commands()
  // report.
  commands_.push_back(Command{std::move(name), std::move(handler), longRunning});
}

void CommandRegistry::setHandler(std::string_view name, CommandHandler handler) {
  // Setting a handler twice for one name just replaces it again and records no fault.
  auto it = std::find_if(commands_.begin(), commands_.end(), [&](const Command& c) { return c.name == name; });
  if (it == commands_.end()) {
    faults_.push_back("host command '" + std::string(name) + "' has a handler but is not defined");
    return;
  }
  // Only the handler is swapped, so the command's place in the order and its longRunning flag stay
  // as define set them.
  it->handler = std::move(handler);
}

// The pointer points into commands_, so any later define can reallocate the vector and leave it
// dangling.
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
  // The error text is built once, when the handler is made, and captured by value; each call
  // returns a copy of it.
  return [text = name + " is not available in this version yet"](AppState&, const CommandArgs&) -> CommandResult {
    return std::unexpected(text);
  };
}

CommandRegistry buildCommandRegistry() {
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

  // Each entry starts with a placeholder handler, so a listed command with no real handler still
  // answers with its "not available" text rather than failing lookup.
  CommandRegistry registry;
  for (const Entry& entry : kCommands) {
    registry.define(entry.name, entry.longRunning, notAvailableHandler(entry.name));
  }
  // A name passed here that is not in kCommands becomes a fault, which makes checkedRegistry abort
  // at startup.
  registry.setHandler("get_settings", getSettingsCommand);
  registry.setHandler("set_setting", setSettingCommand);
  registry.setHandler("reset_all_data", resetAllDataCommand);
  registerPlanStoreCommands(registry);
  registerActivityStoreCommands(registry);
  garmin::registerGarminCommands(registry, garmin::garminConnectService());
  imports::registerImportCommands(registry);
  share::registerShareFileCommands(registry);
  return registry;
}

CommandRegistry checkedRegistry(CommandRegistry registry) {
  // The registry is taken by value and returned unchanged when it holds no fault.
  if (!registry.faults().empty()) {
    // A name registered twice or misspelt is a build fault: stop before the
    // first command rather than answer with the wrong handler.
    for (const std::string& fault : registry.faults()) std::fprintf(stderr, "%s\n", fault.c_str());
    // abort, not a return value, so no caller can go on serving commands from a faulty registry.
    std::abort();
  }
  return registry;
}

// Each call builds and checks a new registry; nothing is cached here.
CommandRegistry makeCommandRegistry() { return checkedRegistry(buildCommandRegistry()); }

}  // namespace tarvolen::host
