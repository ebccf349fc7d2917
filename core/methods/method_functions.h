#pragma once
#include "core/dispatch/function_table.h"

namespace tarvolen::core {
// Adds the methods catalogue's functions to the dispatcher's table.
void registerMethodFunctions(FunctionTable& table);
}  // namespace tarvolen::core
