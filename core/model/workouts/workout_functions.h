#pragma once
#include "core/dispatch/function_table.h"

namespace tarvolen::core {
// Adds the workout catalog and pace functions to the dispatcher's table.
void registerWorkoutFunctions(FunctionTable& table);
}  // namespace tarvolen::core
