#pragma once
// Training activities from every source. The read is a command; the writes are
// used by the activity sources inside their own transactions. The caller holds
// the database lock.
#include <cstdint>
#include <string_view>
#include <vector>

#include "core/records/activity.h"
#include "host/db/database.h"

namespace tarvolen::host {

// Every activity in ascending start_local (text order). Tags and heart-rate
// zones are read leniently: what is not a JSON array of the right kind lists
// as null tags or absent zones.
[[nodiscard]] DbResult<std::vector<records::ActivityRow>> listActivities(Database& db);

[[nodiscard]] DbResult<bool> activityExists(Database& db, std::string_view id);
[[nodiscard]] DbResult<std::int64_t> activityCount(Database& db);

// Which source writes the row: each keeps different columns of an activity that
// is already stored.
enum class ActivityUpsertForm {
  // A snapshot file: every column but the heart-rate ones, overwriting all;
  // source "strava_mcp_snapshot".
  Snapshot,
  // Garmin Connect: keeps relative effort, the commute flag and tags; source
  // "garmin".
  Garmin,
  // A Strava export or a single file: keeps source, training load and zones.
  Row,
};

// Inserts the activity, or updates the stored one as the form says; on update
// imported_at becomes now.
[[nodiscard]] DbStatus upsertActivity(Database& db, const records::ActivityRow& row, ActivityUpsertForm form);

}  // namespace tarvolen::host
