#pragma once
// Wrappers for the workspace's functions: each answers "the workspace is not
// loaded" until the first successful load.
#include "core/dispatch/function_table.h"
#include "core/workspace/workspace.h"

namespace tarvolen::core {

inline constexpr const char* kWorkspaceNotLoaded = "the workspace is not loaded";

template <class Fn>
CoreFunction whenLoaded(workspace::Workspace& ws, Fn fn) {
  return [&ws, fn](const Json& args) -> CallResult {
    if (!ws.loaded()) return std::unexpected(kWorkspaceNotLoaded);
    return fn(args);
  };
}

template <class Fn>
CoreTextFunction textWhenLoaded(workspace::Workspace& ws, Fn fn) {
  return [&ws, fn](const Json& args) -> TextResult {
    if (!ws.loaded()) return std::unexpected(kWorkspaceNotLoaded);
    return fn(args);
  };
}

}  // namespace tarvolen::core
