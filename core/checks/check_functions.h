#pragma once
#include <expected>
#include <string>

#include "core/checks/plan_check_inputs.h"
#include "core/dispatch/function_table.h"

namespace tarvolen::core {
// Adds the plan and week checks to the dispatcher's table.
void registerCheckFunctions(FunctionTable& table);

// The plan checks' inputs from a function's arguments: `today`, and optional
// `actualKm`, `longestRunKm` (objects of ISO weeks to km), `keyLongRunKm` and
// `jumpThreshold`.
std::expected<checks::PlanCheckInputs, std::string> planCheckInputsArg(const Json& args);
}  // namespace tarvolen::core
