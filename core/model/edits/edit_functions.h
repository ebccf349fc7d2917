#pragma once
#include "core/dispatch/function_table.h"

namespace tarvolen::core {
// Adds the week edit and change history functions to the dispatcher's table.
void registerEditFunctions(FunctionTable& table);
}  // namespace tarvolen::core
