#pragma once
#include "core/dispatch/function_table.h"

namespace tarvolen::core {
// Adds the marathon estimate from training (effective VDOT, marathon shape,
// Tanda, the combined estimate, race pace and the card) to the table.
void registerMarathonEstimateFunctions(FunctionTable& table);
}  // namespace tarvolen::core
