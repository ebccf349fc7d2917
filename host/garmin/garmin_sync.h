#pragma once
// garmin_sync: Garmin activities and daily health values into the database.
#include <string_view>

#include "host/commands/registry.h"
#include "host/garmin/garmin_client.h"

namespace tarvolen::host::garmin {

// Days looked back by a first sync (and a full health fetch), and by later ones.
inline constexpr int kFirstSyncDays = 731;
inline constexpr int kLaterSyncDays = 14;

// Runs the sync under the Garmin try-lock; the database lock is taken only for
// the database steps, never during a request. Answers the SyncReport. A failed
// health fetch still succeeds, with healthDays 0 and healthError set.
CommandResult garminSync(AppState& state, const GarminService& service, bool full, std::string_view today);

}  // namespace tarvolen::host::garmin
