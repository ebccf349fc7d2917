// tarvolen-host --data-dir DIR <command> ['<json args>']: runs one host command
// against the data directory and prints its JSON result, or prints the error
// text and exits 1. Arguments default to {}. The test copy
// tarvolen-host-mockgarmin sends the Garmin commands to a mock server instead
// (tools/host_registry/mock_garmin_registry.cc).
#include <cstdio>
#include <string>
#include <string_view>

#include "host/commands/command_runner.h"
#include "host/start_up.h"
#include "tools/host_registry/host_registry.h"

int main(int argc, char** argv) {
  if ((argc != 4 && argc != 5) || std::string_view(argv[1]) != "--data-dir") {
    std::fprintf(stderr, "usage: tarvolen-host --data-dir DIR <command> ['<json args>']\n");
    return 2;
  }
  const auto commands = tarvolen::tools::hostRegistry();
  if (!commands) {
    std::printf("%s\n", commands.error().c_str());
    return 1;
  }
  auto state = tarvolen::host::startHost(argv[2]);
  if (!state) {
    std::printf("%s\n", state.error().c_str());
    return 1;
  }
  const std::string_view args = argc == 5 ? argv[4] : "{}";
  auto result = tarvolen::host::runRegisteredCommand(*commands, **state, argv[3], args);
  if (!result) {
    std::printf("%s\n", result.error().c_str());
    return 1;
  }
  std::printf("%s\n", result->c_str());
  return 0;
}
