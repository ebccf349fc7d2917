#include "core/records/activity_json.h"

#include "core/json.h"
#include "core/records/field_reader.h"
#include "core/records/field_writer.h"

namespace tarvolen::records {

Json toJson(const ActivityRow& row) {
  Json out = Json::object();
  out["id"] = row.id;
  out["start_local"] = row.start_local;
  out["sport_type"] = row.sport_type;
  out["name"] = row.name;
  out["distance_m"] = nullable(row.distance_m);
  out["moving_time_s"] = nullable(row.moving_time_s);
  out["elapsed_time_s"] = nullable(row.elapsed_time_s);
  out["elevation_gain_m"] = nullable(row.elevation_gain_m);
  out["avg_speed_mps"] = nullable(row.avg_speed_mps);
  out["max_speed_mps"] = nullable(row.max_speed_mps);
  out["avg_cadence"] = nullable(row.avg_cadence);
  out["relative_effort"] = nullable(row.relative_effort);
  out["calories"] = nullable(row.calories);
  out["is_commute"] = row.is_commute;
  out["is_trainer"] = row.is_trainer;
  out["tags"] = nullable(row.tags);
  putIfPresent(out, "training_load", row.training_load);
  putIfPresent(out, "avg_hr", row.avg_hr);
  putIfPresent(out, "max_hr", row.max_hr);
  putIfPresent(out, "hr_zones_s", row.hr_zones_s);
  putIfPresent(out, "source", row.source);
  return out;
}

std::expected<ActivityRow, std::string> activityRowFromJson(const Json& json) {
  FieldReader r(json);
  ActivityRow row;
  row.id = r.text("id");
  row.start_local = r.text("start_local");
  row.sport_type = r.text("sport_type");
  row.name = r.text("name");
  row.distance_m = r.optionalNumber("distance_m");
  row.moving_time_s = r.optionalNumber("moving_time_s");
  row.elapsed_time_s = r.optionalNumber("elapsed_time_s");
  row.elevation_gain_m = r.optionalNumber("elevation_gain_m");
  row.avg_speed_mps = r.optionalNumber("avg_speed_mps");
  row.max_speed_mps = r.optionalNumber("max_speed_mps");
  row.avg_cadence = r.optionalNumber("avg_cadence");
  row.relative_effort = r.optionalNumber("relative_effort");
  row.calories = r.optionalNumber("calories");
  row.is_commute = r.optionalBoolean("is_commute").value_or(false);
  row.is_trainer = r.optionalBoolean("is_trainer").value_or(false);
  row.tags = r.optionalTextList("tags");
  row.training_load = r.optionalNumber("training_load");
  row.avg_hr = r.optionalNumber("avg_hr");
  row.max_hr = r.optionalNumber("max_hr");
  row.hr_zones_s = r.optionalNumberList("hr_zones_s");
  row.source = r.optionalText("source");
  return r.finish(std::move(row));
}

}  // namespace tarvolen::records
