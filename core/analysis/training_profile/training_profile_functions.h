#pragma once
#include "core/dispatch/function_table.h"

namespace tarvolen::core {
// Adds the training profile, week doses, block effects and the quality
// forecast to the dispatcher's table.
void registerTrainingProfileFunctions(FunctionTable& table);
}  // namespace tarvolen::core
