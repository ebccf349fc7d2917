/*
 * Decides whether an incoming activity is already recorded by another one. A SQL query finds the
 * activities that start near the row's start, and each one's distance is compared with the row's.
 */
#include "host/imports/duplicate_check.h"

#include <algorithm>
#include <cmath>

#include "host/store/run_statement.h"

namespace tarvolen::host::imports {
namespace {

// Rounded to the millisecond so that starts exactly 120 s apart are not lost
// to the day-fraction arithmetic of julianday.
constexpr const char* kNearbyStarts =
    "SELECT distance_m FROM activity WHERE id <> ?1 "
    "AND abs(round((julianday(start_local) - julianday(?2)) * 86400.0, 3)) <= ?3";

}  // namespace

bool distancesMatch(std::optional<double> a, std::optional<double> b) {
  // A missing, zero or negative distance on either side counts as a match, so the start time alone
  // decides.
  if (!a || !b || !(*a > 0) || !(*b > 0)) return true;
  // Example: 10000 m and 10400 m give tolerance max(200, 520) = 520, and the difference of 400
  // matches. 3000 m and 3300 m give tolerance 200, and the difference of 300 does not.
  const double tolerance = std::max(200.0, 0.05 * std::max(*a, *b));
  return std::fabs(*a - *b) <= tolerance;
}

DbResult<bool> isRecordedAlready(Database& db, const records::ActivityRow& row) {
  // Binding the row's own id excludes it, so re-importing an existing id does not count as its own
  // duplicate.
  auto stmt = prepareBound(db, kNearbyStarts, row.id, row.startLocal, kSameStartSeconds);
  if (!stmt) return std::unexpected(stmt.error());
  bool duplicate = false;
  auto walked = forEachRow(*stmt, [&](Statement& s) -> DbStatus {
    // One matching neighbour is enough; the walk still reads every row before returning.
    if (distancesMatch(row.distanceM, s.columnReal(0))) duplicate = true;
    return {};
  });
  if (!walked) return std::unexpected(walked.error());
  return duplicate;
}

}  // namespace tarvolen::host::imports
