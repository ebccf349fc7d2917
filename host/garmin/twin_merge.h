#pragma once
// Folding activities of other sources into the Garmin activity that records
// the same workout. The caller holds the database lock and an open transaction.
#include <cstdint>

#include "host/db/database.h"

namespace tarvolen::host::garmin {

// Pairs every non-Garmin activity (table order) with the unclaimed Garmin
// activity whose start lies closest within 10 minutes (earliest on a tie),
// moves its relative effort, commute flag and tags onto the Garmin row where
// that row has none, and deletes it. Looks at the whole table; distances are
// not compared. Answers the number of pairs.
[[nodiscard]] DbResult<std::int64_t> mergeTwins(Database& db);

}  // namespace tarvolen::host::garmin
