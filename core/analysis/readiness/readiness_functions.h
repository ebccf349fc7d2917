#pragma once
#include "core/dispatch/function_table.h"

namespace tarvolen::core {
// Adds the readiness functions (health signals, usual bands, period choices
// and the recovery card) to the dispatcher's table.
void registerReadinessFunctions(FunctionTable& table);
}  // namespace tarvolen::core
