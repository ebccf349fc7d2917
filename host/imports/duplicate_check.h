#pragma once
// Whether an imported activity is already recorded by another activity (for
// instance the same run synced from Garmin). The caller holds the database lock.
#include <optional>

#include "core/records/activity.h"
#include "host/db/database.h"

namespace tarvolen::host::imports {

// Two starts at most this far apart may be the same workout.
inline constexpr double kSameStartSeconds = 120.0;

// Whether two distances (metres, when known) allow the same workout: unless
// both are above 0 and differ by more than the larger of 200 m and 5 % of the
// greater one.
bool distancesMatch(std::optional<double> a, std::optional<double> b);

// True when an activity with another id starts within kSameStartSeconds of
// `row` (as SQLite's julianday reads both times; a time it cannot read never
// matches) and its distance matches.
[[nodiscard]] DbResult<bool> isRecordedAlready(Database& db, const records::ActivityRow& row);

}  // namespace tarvolen::host::imports
