#pragma once
#include "core/dispatch/function_table.h"

namespace tarvolen::core {
// Adds the change history functions (record, undo, labels, host commands).
void registerHistoryFunctions(FunctionTable& table);
}  // namespace tarvolen::core
