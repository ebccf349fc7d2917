#pragma once
#include "core/dispatch/function_table.h"

namespace tarvolen::core {
// Adds the import flow's functions (Strava CSV, rows, batches, summary line).
void registerImportingFunctions(FunctionTable& table);
}  // namespace tarvolen::core
