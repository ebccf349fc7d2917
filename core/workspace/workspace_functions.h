#pragma once
#include "core/dispatch/function_table.h"

namespace tarvolen::workspace {
class Workspace;
}

namespace tarvolen::core {
// Adds the workspace functions, all working on `workspace` (which must
// outlive the table).
void registerWorkspaceFunctions(FunctionTable& table, workspace::Workspace& workspace);
}  // namespace tarvolen::core
