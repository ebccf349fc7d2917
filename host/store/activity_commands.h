#pragma once
#include "host/commands/registry.h"

namespace tarvolen::host {

// Serves list_activities, list_health, save_activity_metrics and list_activity_metrics.
void registerActivityStoreCommands(CommandRegistry& registry);

}  // namespace tarvolen::host
