#pragma once
#include "core/analysis/decoding/held_activity.h"
#include "core/dispatch/function_table.h"

namespace tarvolen::core {
// Adds every subsystem's functions to the table (listed in registrations.cc).
// `heldActivities` finds the activity files the caller opened earlier, for the
// functions that accept an activity id in place of a decoded file.
void registerAllFunctions(FunctionTable& table, decoding::HeldActivityLookup heldActivities);
}  // namespace tarvolen::core
