#pragma once
#include "core/dispatch/function_table.h"

namespace tarvolen::core {
// Adds the release-notes and update-offer functions to the dispatcher's table.
void registerReleaseNotesFunctions(FunctionTable& table);
}  // namespace tarvolen::core
