/*
 * Converts an ActivityRow to and from a JSON object with snake_case keys. Writing puts the four
 * texts and two flags as plain values, the nine measurements and tags as a value or null, and the
 * last five fields only when present. Reading treats either absence or null as empty for every
 * optional field, so both written forms read back the same.
 */
#include "core/records/activity_json.h"

#include "core/json.h"
#include "core/records/field_reader.h"
#include "core/records/field_writer.h"

namespace tarvolen::records {

Json toJson(const ActivityRow& row) {
  Json out = Json::object();
  out["id"] = row.id;
  out["start_local"] = row.startLocal;
  out["sport_type"] = row.sportType;
  out["name"] = row.name;
  out["distance_m"] = nullable(row.distanceM);
  out["moving_time_s"] = nullable(row.movingTimeS);
  out["elapsed_time_s"] = nullable(row.elapsedTimeS);
  out["elevation_gain_m"] = nullable(row.elevationGainM);
  out["avg_speed_mps"] = nullable(row.avgSpeedMps);
  out["max_speed_mps"] = nullable(row.maxSpeedMps);
  out["avg_cadence"] = nullable(row.avgCadence);
  out["relative_effort"] = nullable(row.relativeEffort);
  out["calories"] = nullable(row.calories);
  out["is_commute"] = row.isCommute;
  out["is_trainer"] = row.isTrainer;
  out["tags"] = nullable(row.tags);
  putIfPresent(out, "training_load", row.trainingLoad);
  putIfPresent(out, "avg_hr", row.avgHr);
  putIfPresent(out, "max_hr", row.maxHr);
  putIfPresent(out, "hr_zones_s", row.hrZonesS);
  putIfPresent(out, "source", row.source);
  return out;
}

// Fields are read in key order and the reader stops at the first failure, so a row missing both
// "id" and "name" reports only `id`.
std::expected<ActivityRow, std::string> activityRowFromJson(const Json& json) {
  FieldReader r(json);
  ActivityRow row;
  row.id = r.text("id");
  row.startLocal = r.text("start_local");
  row.sportType = r.text("sport_type");
  row.name = r.text("name");
  row.distanceM = r.optionalNumber("distance_m");
  row.movingTimeS = r.optionalNumber("moving_time_s");
  row.elapsedTimeS = r.optionalNumber("elapsed_time_s");
  row.elevationGainM = r.optionalNumber("elevation_gain_m");
  row.avgSpeedMps = r.optionalNumber("avg_speed_mps");
  row.maxSpeedMps = r.optionalNumber("max_speed_mps");
  row.avgCadence = r.optionalNumber("avg_cadence");
  row.relativeEffort = r.optionalNumber("relative_effort");
  row.calories = r.optionalNumber("calories");
  // An absent or null flag reads as false, which matches what toJson writes for a false flag.
  row.isCommute = r.optionalBoolean("is_commute").value_or(false);
  row.isTrainer = r.optionalBoolean("is_trainer").value_or(false);
  row.tags = r.optionalTextList("tags");
  row.trainingLoad = r.optionalNumber("training_load");
  row.avgHr = r.optionalNumber("avg_hr");
  row.maxHr = r.optionalNumber("max_hr");
  row.hrZonesS = r.optionalNumberList("hr_zones_s");
  row.source = r.optionalText("source");
  // finish returns the first failure in place of the row, so the defaults left in failed fields
  // are never seen.
  return r.finish(std::move(row));
}

}  // namespace tarvolen::records
