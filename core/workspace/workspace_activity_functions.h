#pragma once
#include "core/dispatch/function_table.h"

namespace tarvolen::workspace {
class OpenedActivities;
}

namespace tarvolen::core {
// Adds `workspaceOpenActivity`, which decodes a file once into `opened` (which
// must outlive the table); the activity-detail functions then read it by
// activity id.
void registerWorkspaceActivityFunctions(FunctionTable& table, workspace::OpenedActivities& opened);
}  // namespace tarvolen::core
