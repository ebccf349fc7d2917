#pragma once
#include "core/dispatch/function_table.h"

namespace tarvolen::core {
// Adds the fitness estimate and prediction functions to the dispatcher's table.
void registerFitnessFunctions(FunctionTable& table);
}  // namespace tarvolen::core
