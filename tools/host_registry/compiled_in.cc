/*
 * Returns makeCommandRegistry's registry unchanged and never returns an error.
 */
#include "tools/host_registry/host_registry.h"

namespace tarvolen::tools {

std::expected<host::CommandRegistry, std::string> hostRegistry() { return host::makeCommandRegistry(); }

}  // namespace tarvolen::tools
