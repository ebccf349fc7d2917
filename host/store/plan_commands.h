#pragma once
#include "host/commands/registry.h"

namespace tarvolen::host {

// Serves the plan-store commands: get_plan, seed_plan_once, replace_plan, the
// race, goal and block upserts and deletes, the commute figure and exceptions,
// week edits, fitness tests and ignored findings.
void registerPlanStoreCommands(CommandRegistry& registry);

}  // namespace tarvolen::host
