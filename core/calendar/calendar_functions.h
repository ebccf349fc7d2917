#pragma once
#include "core/dispatch/function_table.h"

namespace tarvolen::core {
// Adds the calendar functions to the dispatcher's table.
void registerCalendarFunctions(FunctionTable& table);
}  // namespace tarvolen::core
