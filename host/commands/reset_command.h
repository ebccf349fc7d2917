#pragma once
#include "host/commands/registry.h"

namespace tarvolen::host {

// Deletes everything the user stored: every row except the plan row (whose
// weekly commute goes back to 0), the Garmin key file and the activity-file
// folder. Waits for the Garmin lock (a running sync or fetch finishes first),
// then takes the database lock. The schema version stays.
[[nodiscard]] std::expected<void, std::string> resetAllData(AppState& state);

// reset_all_data.
CommandResult resetAllDataCommand(AppState& state, const CommandArgs& args);

}  // namespace tarvolen::host
