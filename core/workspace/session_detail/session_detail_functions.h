#pragma once
#include "core/dispatch/function_table.h"

namespace tarvolen::workspace {
class Workspace;
}

namespace tarvolen::core {
// Adds the session panel's pure functions (`sessionDetail` and the editor's
// `sessionEditor…`) and their workspace forms (`workspaceSessionDetail`,
// `workspaceWeekChecks`, `workspaceActivityCard`); `ws` must outlive the table.
void registerSessionDetailFunctions(FunctionTable& table, workspace::Workspace& ws);
}  // namespace tarvolen::core
