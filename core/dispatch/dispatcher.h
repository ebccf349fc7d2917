#pragma once
// The core's one entry point, shared by core.wasm and the tarvolen-core CLI.
#include <string>
#include <string_view>

#include "core/dispatch/function_table.h"

namespace tarvolen::core {

class Dispatcher {
 public:
  Dispatcher();

  // Calls `function` with `args` (must be a JSON object).
  CallResult call(std::string_view function, const Json& args) const;

  // The same for JSON text; answers `{"ok": value}` or `{"error": text}` as text.
  std::string callText(std::string_view function, std::string_view argsJson) const;

  const FunctionTable& table() const { return table_; }

 private:
  FunctionTable table_;
};

}  // namespace tarvolen::core
