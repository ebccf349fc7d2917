#pragma once
#include "core/dispatch/function_table.h"

namespace tarvolen::core {
// Adds the plan and week checks to the dispatcher's table.
void registerCheckFunctions(FunctionTable& table);
}  // namespace tarvolen::core
