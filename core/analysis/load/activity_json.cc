/*
 * Reads and writes the planner's activities and load records as JSON objects with camelCase keys.
 * activityFromJson gathers fields through a FieldReader, derives the sport group, then validates
 * the optional sport and effortSource names. finish then returns either the activity or the
 * reader's error. The writers emit every field, with absent optionals as null. loadModelFromJson
 * overlays any given rates on the model's defaults, reading the run rates through a nested record.
 */
#include "core/analysis/load/activity_json.h"

#include "core/records/field_reader.h"
#include "core/records/field_writer.h"

namespace tarvolen::load {

using records::nullable;

std::expected<Activity, std::string> activityFromJson(const Json& value) {
  records::FieldReader r(value);
  Activity a;
  // id and startLocal are read with text rather than optionalText, unlike every other field.
  a.id = r.text("id");
  a.startLocal = r.text("startLocal");
  std::optional<std::string> sport = r.optionalText("sport");
  a.sourceSportType = r.optionalText("sourceSportType").value_or("");
  a.name = r.optionalText("name").value_or("");
  a.distanceM = r.optionalNumber("distanceM").value_or(0);
  a.movingTimeS = r.optionalNumber("movingTimeS").value_or(0);
  // A missing elapsed time falls back to the moving time read just above, so moving time must be
  // read first.
  a.elapsedTimeS = r.optionalNumber("elapsedTimeS").value_or(a.movingTimeS);
  a.elevationGainM = r.optionalNumber("elevationGainM").value_or(0);
  a.avgSpeedMps = r.optionalNumber("avgSpeedMps");
  a.relativeEffort = r.optionalNumber("relativeEffort");
  std::optional<std::string> effortSource = r.optionalText("effortSource");
  a.isCommute = r.optionalBoolean("isCommute").value_or(false);
  a.isTrainer = r.optionalBoolean("isTrainer").value_or(false);
  a.trainingLoad = r.optionalNumber("trainingLoad");
  a.avgHr = r.optionalNumber("avgHr");
  a.maxHr = r.optionalNumber("maxHr");
  a.hrZonesS = r.optionalNumberList("hrZonesS");
  a.source = r.optionalText("source");

  // Without a group the stored sport type decides it.
  a.sport = sportGroupOf(a.sourceSportType);
  // An explicit sport overrides the group derived from the sport type, e.g. sport "ride" with type
  // "Run" gives Ride; the check runs only while the reader has no error so far.
  if (r.ok() && sport) {
    std::optional<SportGroup> group = sportGroupFromName(*sport);
    if (!group) r.fail("invalid field `sport`: expected run, ride, swim, strength or other");
    else a.sport = *group;
  }
  // A null, missing or empty effortSource leaves None, which matches toJson writing None as null,
  // so the value reads back the same.
  if (r.ok() && effortSource && !effortSource->empty()) {
    std::optional<EffortSource> source = effortSourceFromName(*effortSource);
    if (!source) r.fail("invalid field `effortSource`: expected strava, garmin, hr or null");
    else a.effortSource = *source;
  }
  return r.finish(std::move(a));
}

Json toJson(const Activity& a) {
  Json j = Json::object();
  j["id"] = a.id;
  j["startLocal"] = a.startLocal;
  // The group is written by name; when read back, it wins over sourceSportType.
  j["sport"] = sportGroupName(a.sport);
  j["sourceSportType"] = a.sourceSportType;
  j["name"] = a.name;
  j["distanceM"] = a.distanceM;
  j["movingTimeS"] = a.movingTimeS;
  j["elapsedTimeS"] = a.elapsedTimeS;
  j["elevationGainM"] = a.elevationGainM;
  j["avgSpeedMps"] = nullable(a.avgSpeedMps);
  j["relativeEffort"] = nullable(a.relativeEffort);
  // None has no name, so it is written as null rather than as an empty string.
  j["effortSource"] = a.effortSource == EffortSource::None ? Json(nullptr) : Json(effortSourceName(a.effortSource));
  j["isCommute"] = a.isCommute;
  j["isTrainer"] = a.isTrainer;
  j["trainingLoad"] = nullable(a.trainingLoad);
  j["avgHr"] = nullable(a.avgHr);
  j["maxHr"] = nullable(a.maxHr);
  j["hrZonesS"] = nullable(a.hrZonesS);
  j["source"] = nullable(a.source);
  return j;
}

Json toJson(const std::vector<Activity>& activities) {
  Json list = Json::array();
  for (const Activity& a : activities) list.push_back(toJson(a));
  return list;
}

Json toJson(const LoadDay& day) {
  return Json{{"date", day.date}, {"load", day.load}, {"ctl", day.ctl}, {"atl", day.atl}, {"tsb", day.tsb}};
}

Json toJson(const WeekSummary& week) {
  return Json{{"weekStart", week.weekStart},
              {"runKm", week.runKm},
              {"rideKm", week.rideKm},
              {"hours", week.hours},
              {"load", week.load}};
}

Json toJson(const LoadSummary& summary) {
  Json series = Json::array();
  for (const LoadDay& d : summary.series) series.push_back(toJson(d));
  Json weeks = Json::array();
  for (const WeekSummary& w : summary.weeks) weeks.push_back(toJson(w));
  return Json{{"asOf", summary.asOf},
              {"today", toJson(summary.today)},
              {"ctl6wAgo", summary.ctl6wAgo},
              {"avg4w",
               {{"runKm", summary.avg4w.runKm}, {"rideKm", summary.avg4w.rideKm}, {"hours", summary.avg4w.hours}}},
              {"peakRunWeek", summary.peakRunWeek ? toJson(*summary.peakRunWeek) : Json(nullptr)},
              {"series", std::move(series)},
              {"weeks", std::move(weeks)}};
}

Json toJson(const LoadModel& model) {
  Json run = Json::object();
  // Every run-zone key is written, and a zone with no rate is written as 0.
  for (std::string_view zone : kRunZoneKeys) run[std::string(zone)] = runRate(model.run, zone).value_or(0);
  return Json{{"run", std::move(run)},
              {"ridePerMin", model.ridePerMin},
              {"commutePerMin", model.commutePerMin},
              {"gymPerMin", model.gymPerMin}};
}

std::expected<LoadModel, std::string> loadModelFromJson(const Json& value) {
  records::FieldReader r(value);
  LoadModel model;
  // The nested reader sets only the zones whose key is present, leaving the others at RunRates'
  // defaults.
  std::optional<RunRates> run = r.optionalRecord("run", [](const Json& rates) -> std::expected<RunRates, std::string> {
    records::FieldReader rr(rates);
    RunRates out;
    for (std::string_view zone : kRunZoneKeys) {
      if (std::optional<double> v = rr.optionalNumber(zone)) *runRateSlot(out, zone) = *v;
    }
    return rr.finish(out);
  });
  // Without a run record, the default run rates stay.
  if (run) model.run = *run;
  // Each per-minute rate keeps its default unless its key is given.
  model.ridePerMin = r.optionalNumber("ridePerMin").value_or(model.ridePerMin);
  model.commutePerMin = r.optionalNumber("commutePerMin").value_or(model.commutePerMin);
  model.gymPerMin = r.optionalNumber("gymPerMin").value_or(model.gymPerMin);
  return r.finish(model);
}

}  // namespace tarvolen::load
