#pragma once
// The command registry tarvolen-host and the dev server serve. The normal
// builds link compiled_in.cc: every command as the application has it. The
// mock-Garmin test builds (CMake option TARVOLEN_TEST_GARMIN) link
// mock_garmin_registry.cc instead, which sends the Garmin commands to a mock
// server on loopback; nothing in a normal build can change where they go.
#include <expected>
#include <string>

#include "host/commands/registry.h"

namespace tarvolen::tools {

// The registry, or why the program cannot serve (a test build without its
// mock server's address).
[[nodiscard]] std::expected<host::CommandRegistry, std::string> hostRegistry();

}  // namespace tarvolen::tools
