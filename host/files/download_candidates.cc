/*
 * Picks the ids of the Garmin activities whose files the store should hold, using one query; the
 * caller's date cutoff is bound as its parameter.
 */
#include "host/files/download_candidates.h"

#include "host/store/run_statement.h"

namespace tarvolen::host::files {

DbResult<std::vector<std::string>> downloadCandidates(Database& db, std::string_view since) {
  // start_local is compared as text against ?1, so ISO strings order by date.
  auto stmt = prepareBound(db,
                           "SELECT id FROM activity WHERE source = 'garmin' AND start_local >= ?1 "
                           "AND sport_type IN ('Run', 'TrailRun', 'VirtualRun', 'Ride', 'MountainBikeRide', "
                           "'VirtualRide') AND (moving_time_s IS NULL OR moving_time_s <= 57600) "
                           "ORDER BY start_local DESC",
                           since);
  if (!stmt) return std::unexpected(stmt.error());
  std::vector<std::string> ids;
  auto status = forEachRow(*stmt, [&](Statement& s) -> DbStatus {
    // A NULL id column is read as an empty string rather than stopping the scan.
    ids.push_back(s.columnText(0).value_or(""));
    return {};
  });
  if (!status) return std::unexpected(status.error());
  return ids;
}

}  // namespace tarvolen::host::files
