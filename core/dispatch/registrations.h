#pragma once
#include "core/dispatch/function_table.h"

namespace tarvolen::core {
// Adds every subsystem's functions to the table (listed in registrations.cc).
void registerAllFunctions(FunctionTable& table);
}  // namespace tarvolen::core
