// Only in the mock-Garmin test builds: the Garmin commands talk to the server
// named by TARVOLEN_TEST_GARMIN_URL (an HTTPS address on 127.0.0.1) and trust
// the certificate in TARVOLEN_TEST_GARMIN_CA in place of the system's.
#include <cstdlib>
#include <string_view>

#include "host/garmin/garmin_commands.h"
#include "tools/host_registry/host_registry.h"

namespace tarvolen::tools {

std::expected<host::CommandRegistry, std::string> hostRegistry() {
  const char* url = std::getenv("TARVOLEN_TEST_GARMIN_URL");
  const char* ca = std::getenv("TARVOLEN_TEST_GARMIN_CA");
  // Loopback only: even a test build never sends a key anywhere else.
  if (url == nullptr || !std::string_view(url).starts_with("https://127.0.0.1:")) {
    return std::unexpected(std::string("TARVOLEN_TEST_GARMIN_URL must name the mock Garmin server (https://127.0.0.1:PORT)"));
  }
  if (ca == nullptr || *ca == '\0') {
    return std::unexpected(std::string("TARVOLEN_TEST_GARMIN_CA must name the mock Garmin server's certificate"));
  }
  host::CommandRegistry registry = host::makeCommandRegistry();
  host::garmin::registerGarminCommands(registry, host::garmin::GarminService{url, ca});
  return registry;
}

}  // namespace tarvolen::tools
