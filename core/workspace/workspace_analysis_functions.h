#pragma once
#include "core/dispatch/function_table.h"
#include "core/workspace/workspace.h"

namespace tarvolen::core {
// Adds the dashboard's performance analyses computed from what the workspace
// holds (the marathon estimate, the recovery card, the training profile and
// the season forecast), each kept until the workspace's revision changes.
void registerWorkspaceAnalysisFunctions(FunctionTable& table, workspace::Workspace& ws);
}  // namespace tarvolen::core
