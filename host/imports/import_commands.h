#pragma once
#include "host/commands/registry.h"

namespace tarvolen::host::imports {

// Serves read_strava_export, read_import_file, import_activity_items and
// import_strava_snapshot.
void registerImportCommands(CommandRegistry& registry);

}  // namespace tarvolen::host::imports
