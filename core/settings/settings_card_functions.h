#pragma once
#include "core/dispatch/function_table.h"

namespace tarvolen::core {
// Adds the Settings view's card functions (the Athlete card's time field,
// strength choice and save, the feedback report) to the dispatcher's table.
void registerSettingsCardFunctions(FunctionTable& table);
}  // namespace tarvolen::core
