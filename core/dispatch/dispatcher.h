#pragma once
// The core's one entry point, shared by core.wasm and the tarvolen-core CLI.
#include <memory>
#include <string>
#include <string_view>

#include "core/dispatch/function_table.h"

namespace tarvolen::workspace {
class Workspace;
}

namespace tarvolen::core {

// Each dispatcher owns one workspace (the shell's loaded data and what is
// derived from it), reached through the workspace functions; a dispatcher is
// therefore neither copied nor moved.
class Dispatcher {
 public:
  Dispatcher();
  ~Dispatcher();
  Dispatcher(const Dispatcher&) = delete;
  Dispatcher& operator=(const Dispatcher&) = delete;

  // Calls `function` with `args` (must be a JSON object).
  CallResult call(std::string_view function, const Json& args) const;

  // The same for JSON text; answers `{"ok": value}` or `{"error": text}` as text.
  // A function that writes its own text has it placed as the value unparsed.
  std::string callText(std::string_view function, std::string_view argsJson) const;

  // The same for a function that takes a file's bytes (registered with
  // addBytes), the bytes given raw instead of as base64 text in `bytes`: the
  // reply is the one callText gives for those bytes.
  std::string callBytes(std::string_view function, std::string_view argsJson, std::span<const std::uint8_t> bytes) const;

  const FunctionTable& table() const { return table_; }

 private:
  std::unique_ptr<workspace::Workspace> workspace_;
  FunctionTable table_;
};

}  // namespace tarvolen::core
