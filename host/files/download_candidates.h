#pragma once
// The Garmin activities that should have a recorded file in the store.
#include <string>
#include <string_view>
#include <vector>

#include "host/db/database.h"

namespace tarvolen::host::files {

// Days back from today that activities are candidates.
inline constexpr int kCandidateDays = 731;

// Ids of Garmin runs and rides starting on or after `since` (ISO date, text
// comparison) with no moving time or at most 16 hours of it, newest first. The
// caller holds the database lock.
[[nodiscard]] DbResult<std::vector<std::string>> downloadCandidates(Database& db, std::string_view since);

}  // namespace tarvolen::host::files
