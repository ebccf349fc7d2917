#pragma once
#include "core/dispatch/function_table.h"

namespace tarvolen::core {
// Adds the shell's flow functions to the dispatcher's table.
void registerShellFunctions(FunctionTable& table);
}  // namespace tarvolen::core
