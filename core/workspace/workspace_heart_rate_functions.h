#pragma once
#include "core/dispatch/function_table.h"

namespace tarvolen::workspace {
class Workspace;
}

namespace tarvolen::core {

// Adds the workspace's heart-rate functions: the metrics of analysed runs, the
// analysis and the two cards.
void registerWorkspaceHeartRateFunctions(FunctionTable& table, workspace::Workspace& ws);

// {"lthr", "maxHr"}: the LTHR valid today (null without a test in use) and the
// maximum heart rate in use, for the training context.
Json workspaceHeartRateFigures(workspace::Workspace& ws);

}  // namespace tarvolen::core
