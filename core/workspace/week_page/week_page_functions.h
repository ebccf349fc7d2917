#pragma once
// Bindings of the week page: the whole page from the workspace, and the pure
// parts it is made of for callers that hold their own inputs.
#include "core/dispatch/function_table.h"

namespace tarvolen::workspace {
class Workspace;
}

namespace tarvolen::core {

void registerWeekPageFunctions(FunctionTable& table, workspace::Workspace& ws);

}  // namespace tarvolen::core
