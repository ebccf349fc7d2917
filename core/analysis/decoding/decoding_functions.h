#pragma once
#include "core/dispatch/function_table.h"

namespace tarvolen::core {
// Adds the activity-file decoding functions to the dispatcher's table.
void registerDecodingFunctions(FunctionTable& table);
}  // namespace tarvolen::core
