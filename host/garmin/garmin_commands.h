#pragma once
// Registers the Garmin and activity-file commands against one Garmin service.
#include "host/commands/registry.h"
#include "host/garmin/garmin_client.h"

namespace tarvolen::host::garmin {

// The application passes garminConnectService(); tests a loopback server.
void registerGarminCommands(CommandRegistry& registry, const GarminService& service);

}  // namespace tarvolen::host::garmin
