#pragma once
#include "core/dispatch/function_table.h"

namespace tarvolen::core {
// Adds the plan library (macro-plan builder) to the dispatcher's table.
void registerLibraryFunctions(FunctionTable& table);
}  // namespace tarvolen::core
