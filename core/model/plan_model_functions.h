#pragma once
#include "core/dispatch/function_table.h"

namespace tarvolen::core {
// Adds the plan model (lanes, blocks, weeks) functions to the dispatcher's table.
void registerPlanModelFunctions(FunctionTable& table);
}  // namespace tarvolen::core
