#pragma once
// garmin_set_key, garmin_clear_key and garmin_status.
#include "host/commands/registry.h"
#include "host/garmin/garmin_client.h"

namespace tarvolen::host::garmin {

inline constexpr std::string_view kPasteKeyFirstText = "Paste your Garmin personal API key first.";

// Trims the key, checks it with Garmin (the client is dropped at once) and
// stores it; a refused key leaves the stored one as it was.
CommandResult setKey(AppState& state, const GarminService& service, std::string_view key);

// GarminStatus: hasKey, keySource, lastSync, syncOnStart. Loading the key may
// copy a legacy key into the key file.
CommandResult garminStatus(AppState& state, const std::optional<std::filesystem::path>& home);

}  // namespace tarvolen::host::garmin
