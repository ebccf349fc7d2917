/*
 * Maps records::ActivityRow to and from the activity table. listActivities reads all 21 columns in
 * row order. upsertActivity writes one row through one of three upsert statements chosen by
 * ActivityUpsertForm; they differ in the columns they bind and in the columns an update leaves
 * alone. Tag and heart-rate-zone lists are stored as JSON array text: jsonArrayText writes them
 * and readJsonArray reads them back.
 */
#include "host/store/activity_store.h"

#include <optional>
#include <string>

#include "host/store/run_statement.h"
#include "host/store/stored_json.h"

namespace tarvolen::host {

namespace {

using records::ActivityRow;

// All or nothing: unreadable text, a value that is not an array, or any single item failing isItem
// gives nullopt, so ["a", 2] with a string check yields no tags rather than just "a". An empty
// array gives an empty vector, not nullopt.
template <typename T, typename Check>
std::optional<std::vector<T>> readJsonArray(const std::optional<std::string>& text, Check isItem) {
  auto json = readStoredJson(text);
  if (!json || !json->is_array()) return std::nullopt;
  std::vector<T> items;
  for (const Json& item : *json) {
    if (!isItem(item)) return std::nullopt;
    items.push_back(item.get<T>());
  }
  return items;
}

// The write side of readJsonArray: an absent list stays absent and is bound as nullopt, while a
// present one, even empty, is stored as array text.
template <typename T>
std::optional<std::string> jsonArrayText(const std::optional<std::vector<T>>& items) {
  if (!items) return std::nullopt;
  return storedJsonText(Json(*items));
}

// The 21 columns in ActivityRow order.
constexpr const char* kListActivities =
    "SELECT id, start_local, sport_type, name, distance_m, moving_time_s, elapsed_time_s, elevation_gain_m, "
    "avg_speed_mps, max_speed_mps, avg_cadence, relative_effort, calories, is_commute, is_trainer, tags_json, "
    "training_load, avg_hr, max_hr, hr_zones_json, source FROM activity ORDER BY start_local, id";

// Seventeen parameters: every column but training_load and the three heart-rate ones, which an
// update never touches, so a snapshot keeps the values already stored there; ?17 is the source.
constexpr const char* kSnapshotUpsert =
    "INSERT INTO activity (id, start_local, sport_type, name, distance_m, moving_time_s, elapsed_time_s, "
    "elevation_gain_m, avg_speed_mps, max_speed_mps, avg_cadence, relative_effort, calories, is_commute, "
    "is_trainer, tags_json, source) "
    "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, ?13, ?14, ?15, ?16, ?17) "
    "ON CONFLICT(id) DO UPDATE SET start_local = excluded.start_local, sport_type = excluded.sport_type, "
    "name = excluded.name, distance_m = excluded.distance_m, moving_time_s = excluded.moving_time_s, "
    "elapsed_time_s = excluded.elapsed_time_s, elevation_gain_m = excluded.elevation_gain_m, "
    "avg_speed_mps = excluded.avg_speed_mps, max_speed_mps = excluded.max_speed_mps, "
    "avg_cadence = excluded.avg_cadence, relative_effort = excluded.relative_effort, "
    "calories = excluded.calories, is_commute = excluded.is_commute, is_trainer = excluded.is_trainer, "
    "tags_json = excluded.tags_json, source = excluded.source, imported_at = datetime('now')";

// Eighteen parameters; a new row gets NULL relative effort and tags and the source 'garmin'. An
// update leaves relative_effort, is_commute and tags_json as they are, so ?13 sets the commute
// flag only on insert, and it always rewrites source to 'garmin'.
constexpr const char* kGarminUpsert =
    "INSERT INTO activity (id, start_local, sport_type, name, distance_m, moving_time_s, elapsed_time_s, "
    "elevation_gain_m, avg_speed_mps, max_speed_mps, avg_cadence, calories, is_commute, is_trainer, "
    "training_load, avg_hr, max_hr, hr_zones_json, relative_effort, tags_json, source) "
    "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, ?13, ?14, ?15, ?16, ?17, ?18, NULL, NULL, 'garmin') "
    "ON CONFLICT(id) DO UPDATE SET start_local = excluded.start_local, sport_type = excluded.sport_type, "
    "name = excluded.name, distance_m = excluded.distance_m, moving_time_s = excluded.moving_time_s, "
    "elapsed_time_s = excluded.elapsed_time_s, elevation_gain_m = excluded.elevation_gain_m, "
    "avg_speed_mps = excluded.avg_speed_mps, max_speed_mps = excluded.max_speed_mps, "
    "avg_cadence = excluded.avg_cadence, calories = excluded.calories, is_trainer = excluded.is_trainer, "
    "source = 'garmin', training_load = excluded.training_load, avg_hr = excluded.avg_hr, "
    "max_hr = excluded.max_hr, hr_zones_json = excluded.hr_zones_json, imported_at = datetime('now')";

// All 21 columns on insert. An update keeps source, training_load and hr_zones_json, so ?17, ?18
// and ?21 take effect only for a new row, while avg_hr and max_hr are overwritten.
constexpr const char* kRowUpsert =
    "INSERT INTO activity (id, start_local, sport_type, name, distance_m, moving_time_s, elapsed_time_s, "
    "elevation_gain_m, avg_speed_mps, max_speed_mps, avg_cadence, relative_effort, calories, is_commute, "
    "is_trainer, tags_json, source, training_load, avg_hr, max_hr, hr_zones_json) "
    "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, ?13, ?14, ?15, ?16, ?17, ?18, ?19, ?20, ?21) "
    "ON CONFLICT(id) DO UPDATE SET start_local = excluded.start_local, sport_type = excluded.sport_type, "
    "name = excluded.name, distance_m = excluded.distance_m, moving_time_s = excluded.moving_time_s, "
    "elapsed_time_s = excluded.elapsed_time_s, elevation_gain_m = excluded.elevation_gain_m, "
    "avg_speed_mps = excluded.avg_speed_mps, max_speed_mps = excluded.max_speed_mps, "
    "avg_cadence = excluded.avg_cadence, relative_effort = excluded.relative_effort, "
    "calories = excluded.calories, is_commute = excluded.is_commute, is_trainer = excluded.is_trainer, "
    "tags_json = excluded.tags_json, avg_hr = excluded.avg_hr, max_hr = excluded.max_hr, "
    "imported_at = datetime('now')";

}  // namespace

DbResult<std::vector<ActivityRow>> listActivities(Database& db) {
  auto stmt = db.prepare(kListActivities);
  if (!stmt) return std::unexpected(stmt.error());
  std::vector<ActivityRow> rows;
  auto status = forEachRow(*stmt, [&](Statement& s) -> DbStatus {
    ActivityRow row;
    // NULL text columns read as empty strings; the numeric columns keep what columnReal answers,
    // and source stays optional.
    row.id = s.columnText(0).value_or("");
    row.startLocal = s.columnText(1).value_or("");
    row.sportType = s.columnText(2).value_or("");
    row.name = s.columnText(3).value_or("");
    row.distanceM = s.columnReal(4);
    row.movingTimeS = s.columnReal(5);
    row.elapsedTimeS = s.columnReal(6);
    row.elevationGainM = s.columnReal(7);
    row.avgSpeedMps = s.columnReal(8);
    row.maxSpeedMps = s.columnReal(9);
    row.avgCadence = s.columnReal(10);
    row.relativeEffort = s.columnReal(11);
    row.calories = s.columnReal(12);
    // A NULL flag reads as false; any non-zero integer reads as true.
    row.isCommute = s.columnInt(13).value_or(0) != 0;
    row.isTrainer = s.columnInt(14).value_or(0) != 0;
    // A malformed tags_json lists as null tags instead of failing the whole read.
    row.tags = readJsonArray<std::string>(s.columnText(15), [](const Json& j) { return j.is_string(); });
    row.trainingLoad = s.columnReal(16);
    row.avgHr = s.columnReal(17);
    row.maxHr = s.columnReal(18);
    row.hrZonesS = readJsonArray<double>(s.columnText(19), [](const Json& j) { return j.is_number(); });
    row.source = s.columnText(20);
    rows.push_back(std::move(row));
    return {};
  });
  if (!status) return std::unexpected(status.error());
  return rows;
}

DbResult<bool> activityExists(Database& db, std::string_view id) {
  auto stmt = prepareBound(db, "SELECT 1 FROM activity WHERE id = ?1", id);
  if (!stmt) return std::unexpected(stmt.error());
  // step answers true when SELECT 1 finds a row, so its answer is the result.
  return stmt->step();
}

DbResult<std::int64_t> activityCount(Database& db) {
  auto stmt = db.prepare("SELECT COUNT(*) FROM activity");
  if (!stmt) return std::unexpected(stmt.error());
  auto row = stmt->step();
  if (!row) return std::unexpected(row.error());
  // COUNT(*) yields one row even for an empty table, so the column is read straight after a
  // successful step.
  return stmt->columnInt(0).value_or(0);
}

DbStatus upsertActivity(Database& db, const ActivityRow& row, ActivityUpsertForm form) {
  const auto tags = jsonArrayText(row.tags);
  const auto zones = jsonArrayText(row.hrZonesS);
  switch (form) {
    case ActivityUpsertForm::Snapshot:
      // The values follow ?1 to ?17 in order; the snapshot source is fixed here, not taken from
      // the row.
      return runStatement(db, kSnapshotUpsert, row.id, row.startLocal, row.sportType, row.name, row.distanceM,
                          row.movingTimeS, row.elapsedTimeS, row.elevationGainM, row.avgSpeedMps,
                          row.maxSpeedMps, row.avgCadence, row.relativeEffort, row.calories, row.isCommute,
                          row.isTrainer, tags, "strava_mcp_snapshot");
    case ActivityUpsertForm::Garmin:
      return runStatement(db, kGarminUpsert, row.id, row.startLocal, row.sportType, row.name, row.distanceM,
                          row.movingTimeS, row.elapsedTimeS, row.elevationGainM, row.avgSpeedMps,
                          row.maxSpeedMps, row.avgCadence, row.calories, row.isCommute, row.isTrainer,
                          row.trainingLoad, row.avgHr, row.maxHr, zones);
    case ActivityUpsertForm::Row:
      // The only form that binds row.source, and the statement keeps it only for a new activity.
      return runStatement(db, kRowUpsert, row.id, row.startLocal, row.sportType, row.name, row.distanceM,
                          row.movingTimeS, row.elapsedTimeS, row.elevationGainM, row.avgSpeedMps,
                          row.maxSpeedMps, row.avgCadence, row.relativeEffort, row.calories, row.isCommute,
                          row.isTrainer, tags, row.source, row.trainingLoad, row.avgHr, row.maxHr, zones);
  }
  // Reached only for a value outside the three named forms.
  return std::unexpected(std::string("unknown activity upsert form"));
}

}  // namespace tarvolen::host
