#pragma once
#include "core/dispatch/function_table.h"

namespace tarvolen::core {
// Adds the training load and form functions to the dispatcher's table.
void registerLoadFunctions(FunctionTable& table);
}  // namespace tarvolen::core
