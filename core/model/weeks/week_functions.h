#pragma once
#include "core/dispatch/function_table.h"

namespace tarvolen::core {
// Adds the week session functions to the dispatcher's table.
void registerWeekFunctions(FunctionTable& table);
}  // namespace tarvolen::core
