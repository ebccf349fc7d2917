#pragma once
#include "core/dispatch/function_table.h"

namespace tarvolen::core {
// Adds the activity metrics functions to the dispatcher's table.
void registerMetricsFunctions(FunctionTable& table);
}  // namespace tarvolen::core
