#pragma once
#include "core/dispatch/function_table.h"

namespace tarvolen::core {
// Adds the heart-rate zone and threshold-test functions to the dispatcher's table.
void registerHeartRateFunctions(FunctionTable& table);
}  // namespace tarvolen::core
