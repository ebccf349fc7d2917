#pragma once
#include <expected>
#include <string>

#include "core/dispatch/function_table.h"
#include "core/shell/startup_settings.h"

namespace tarvolen::core {
// The `settings` argument, an object of setting key to text as get_settings
// answers it: "settings must be an object of texts", "setting `{key}` must be a text".
std::expected<shell::Settings, std::string> settingsArg(const Json& args);

// Adds the shell's flow functions to the dispatcher's table.
void registerShellFunctions(FunctionTable& table);
}  // namespace tarvolen::core
