#pragma once
#include "core/dispatch/function_table.h"

namespace tarvolen::core {
// Adds the planned-vs-done and activity-detail functions to the dispatcher's table.
void registerPlannedVsDoneFunctions(FunctionTable& table);
}  // namespace tarvolen::core
