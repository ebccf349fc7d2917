#pragma once
#include "core/dispatch/function_table.h"

namespace tarvolen::core {
// Adds the share files (plan and progress files: making, reading, previewing,
// the progress report) to the dispatcher's table.
void registerShareFunctions(FunctionTable& table);
}  // namespace tarvolen::core
