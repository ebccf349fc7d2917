#pragma once
#include "core/analysis/decoding/held_activity.h"
#include "core/dispatch/function_table.h"

namespace tarvolen::core {
// Adds the planned-vs-done and activity-detail functions to the dispatcher's
// table. Those that take a decoded file or its samples also take `activityId`
// instead, and then read the file `held` finds for it.
void registerPlannedVsDoneFunctions(FunctionTable& table, decoding::HeldActivityLookup held);
}  // namespace tarvolen::core
