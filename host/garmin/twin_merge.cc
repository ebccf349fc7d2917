/*
 * Joins each non-Garmin activity to the nearest unclaimed Garmin activity that starts within ten
 * minutes of it. The whole table is read into memory first, then a sorted list of pointers to the
 * Garmin rows is made. Each pair then merges fields into the Garmin row and deletes the other row.
 * The pointers point into `rows`, so that vector must not grow once they are taken.
 */
#include "host/garmin/twin_merge.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "host/store/run_statement.h"

namespace tarvolen::host::garmin {
namespace {

constexpr double kSecondsPerDay = 86400.0;
// 600 s, the ten-minute window, measured in seconds after the day difference is converted.
constexpr double kTwinWindowSeconds = 600.0;

struct Timed {
  std::string id;
  bool garmin;
  // The start as SQLite's julianday gives it: days, with the time of day as a fraction.
  double julianDay;
  // Set once a Garmin row has a partner, so each Garmin row absorbs at most one other activity.
  bool claimed = false;
};

// Ordering by rowid puts the rows in table order. The comparison `source = 'garmin'` yields 1 or
// 0, and rows whose start julianday cannot read are left out.
constexpr const char* kTimedActivities =
    "SELECT id, source = 'garmin', julianday(start_local) FROM activity "
    "WHERE julianday(start_local) IS NOT NULL ORDER BY rowid";

// The other row's values fill what the Garmin row lacks; its commute flag wins
// when it has one.
constexpr const char* kMergeInto =
    "UPDATE activity SET "
    "relative_effort = COALESCE(relative_effort, (SELECT relative_effort FROM activity WHERE id = ?2)), "
    "is_commute = COALESCE((SELECT is_commute FROM activity WHERE id = ?2), is_commute), "
    "tags_json = COALESCE(tags_json, (SELECT tags_json FROM activity WHERE id = ?2)) "
    "WHERE id = ?1";

}  // namespace

DbResult<std::int64_t> mergeTwins(Database& db) {
  auto stmt = db.prepare(kTimedActivities);
  if (!stmt) return std::unexpected(stmt.error());
  std::vector<Timed> rows;
  auto read = forEachRow(*stmt, [&](Statement& s) -> DbStatus {
    // A null id, flag or day reads as "", false or 0.
    rows.push_back({s.columnText(0).value_or(""), s.columnInt(1).value_or(0) != 0, s.columnReal(2).value_or(0)});
    return {};
  });
  if (!read) return std::unexpected(read.error());

  std::vector<Timed*> garmin;
  for (Timed& row : rows) {
    if (row.garmin) garmin.push_back(&row);
  }
  if (garmin.empty()) return 0;
  // A stable sort keeps table order among equal starts. Because the scan below replaces `best`
  // only on a strictly smaller gap, a tie goes to the earlier start.
  std::stable_sort(garmin.begin(), garmin.end(),
                   [](const Timed* a, const Timed* b) { return a->julianDay < b->julianDay; });

  std::vector<std::pair<std::string, std::string>> pairs;  // (garmin id, other id)
  for (const Timed& other : rows) {
    if (other.garmin) continue;
    Timed* best = nullptr;
    double bestGap = 0;
    for (Timed* candidate : garmin) {
      if (candidate->claimed) continue;
      // Example: starts 0.005 days apart give 0.005 × 86400 = 432 s, which is inside the 600 s
      // window.
      const double gap = std::fabs(candidate->julianDay - other.julianDay) * kSecondsPerDay;
      if (gap > kTwinWindowSeconds) continue;
      if (best == nullptr || gap < bestGap) {
        best = candidate;
        bestGap = gap;
      }
    }
    if (best == nullptr) continue;
    best->claimed = true;
    pairs.emplace_back(best->id, other.id);
  }

  // The merge reads the other row by id, so it must run before that row is deleted. Any failure
  // returns at once and leaves the rest of the pairs undone.
  for (const auto& [garminId, otherId] : pairs) {
    if (auto merged = runStatement(db, kMergeInto, garminId, otherId); !merged) return std::unexpected(merged.error());
    if (auto deleted = runStatement(db, "DELETE FROM activity WHERE id = ?1", otherId); !deleted) {
      return std::unexpected(deleted.error());
    }
  }
  return static_cast<std::int64_t>(pairs.size());
}

}  // namespace tarvolen::host::garmin
