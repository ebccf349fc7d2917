#pragma once
#include "core/dispatch/function_table.h"

namespace tarvolen::core {
// Adds the block composition functions to the dispatcher's table.
void registerBlockFunctions(FunctionTable& table);
}  // namespace tarvolen::core
