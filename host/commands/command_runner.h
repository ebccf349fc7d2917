#pragma once
// The one entry point for running a host command by name with JSON text
// arguments: used by the Qt bridge, the dev server and the tarvolen-host CLI.
//
// Thread-safe; bad input never ends the process. Before any handler runs, the
// argument text is checked: at most kMaxArgsBytes bytes, valid UTF-8, valid
// JSON, nested at most kMaxArgsDepth deep, and a JSON object. Each failure
// answers its own text and changes nothing. A C++ exception escaping a handler
// becomes its message text (and poisons a lock held at that moment). Results
// and error texts are always valid UTF-8 (broken bytes read as U+FFFD).
#include <cstddef>
#include <expected>
#include <string>
#include <string_view>
#include <vector>

#include "host/app_state.h"
#include "host/commands/json_text_checks.h"

namespace tarvolen::host {

// 64 MiB: far above any real argument (the largest are import batches).
inline constexpr std::size_t kMaxArgsBytes = 64u * 1024u * 1024u;
// Arrays and objects nested deeper than this are refused, so no reader can
// run out of stack on hostile input.
inline constexpr int kMaxArgsDepth = kMaxJsonDepth;

// The result as compact JSON text, or the one error text.
[[nodiscard]] std::expected<std::string, std::string> runCommand(AppState& state, std::string_view name,
                                                                 std::string_view argsJson);

// The same against a registry of the caller's (tests, tools).
class CommandRegistry;
[[nodiscard]] std::expected<std::string, std::string> runRegisteredCommand(const CommandRegistry& commands,
                                                                           AppState& state, std::string_view name,
                                                                           std::string_view argsJson);

// Builds the registry now rather than at the first command, so that a faulty
// registration stops the process while it starts (see checkedRegistry).
void prepareCommands();

// False for unknown names.
bool isLongRunning(std::string_view name);

// Every command name in registration order.
std::vector<std::string> commandNames();

}  // namespace tarvolen::host
