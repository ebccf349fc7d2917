#include "core/analysis/planned_vs_done/planned_vs_done_functions.h"

#include "core/analysis/decoding/decoded_json.h"
#include "core/analysis/load/activity_json.h"
#include "core/analysis/planned_vs_done/activity_detail.h"
#include "core/analysis/planned_vs_done/planned_vs_done_json.h"
#include "core/analysis/planned_vs_done/run_matching.h"
#include "core/analysis/planned_vs_done/workout_profile.h"
#include "core/args/model_args.h"
#include "core/args/reader.h"

namespace tarvolen::core {

namespace {

using namespace tarvolen::planned_vs_done;

// The distance series of the `samples` argument (decoded activity samples).
std::expected<std::vector<decoding::DistancePoint>, std::string> seriesArg(const Json& args) {
  arg::Reader r(args);
  std::vector<decoding::ActivitySample> samples = r.recordList("samples", decoding::activitySampleFromJson);
  if (!r.ok()) return std::unexpected(r.error());
  return decoding::distanceSeries(samples);
}

CallResult matchRunsToPlanFn(const Json& args) {
  arg::Reader r(args);
  std::vector<model::PlannedSession> sessions = r.recordList("sessions", model::plannedSessionFromJson);
  std::vector<load::Activity> activities = r.recordList("activities", load::activityFromJson);
  if (!r.ok()) return std::unexpected(r.error());
  Json out = Json::object();
  for (const auto& [activity, session] : matchRunsToPlan(sessions, activities)) out[activity] = session;
  return out;
}

CallResult zoneBoundariesFn(const Json& args) {
  auto paces = arg::paces(args);
  if (!paces) return std::unexpected(paces.error());
  Json out = Json::array();
  for (const ZoneBoundary& b : zoneBoundaries(*paces)) out.push_back(toJson(b));
  return out;
}

CallResult paceZoneSecondsFn(const Json& args) {
  auto series = seriesArg(args);
  if (!series) return std::unexpected(series.error());
  auto paces = arg::paces(args);
  if (!paces) return std::unexpected(paces.error());
  auto boundaries = zoneBoundaries(*paces);
  return toJson(paceZoneSeconds(*series, boundaries));
}

CallResult plannedZoneSecondsFn(const Json& args) {
  auto workout = arg::workout(args, "workout");
  if (!workout) return std::unexpected(workout.error());
  auto paces = arg::paces(args);
  if (!paces) return std::unexpected(paces.error());
  return toJson(plannedZoneSeconds(*workout, *paces));
}

CallResult compareRunFn(const Json& args) {
  arg::Reader r(args);
  std::optional<model::PlannedSession> session = r.record("session", model::plannedSessionFromJson);
  std::optional<load::Activity> activity = r.record("activity", load::activityFromJson);
  std::optional<decoding::DecodedActivity> file = r.optionalRecord("file", decoding::decodedActivityFromJson);
  if (!r.ok()) return std::unexpected(r.error());
  auto vdot = arg::positive(args, "vdot");
  if (!vdot) return std::unexpected(vdot.error());
  return toJson(compareRun(*session, *activity, file ? &*file : nullptr, *vdot));
}

CallResult activityDetailFn(const Json& args) {
  arg::Reader r(args);
  std::optional<load::Activity> activity = r.record("activity", load::activityFromJson);
  std::optional<model::PlannedSession> session = r.optionalRecord("session", model::plannedSessionFromJson);
  bool hasFile = r.optionalBoolean("hasFile").value_or(false);
  std::optional<decoding::DecodedActivity> file = r.optionalRecord("file", decoding::decodedActivityFromJson);
  std::optional<std::string> fileError = r.optionalText("fileError");
  if (!r.ok()) return std::unexpected(r.error());
  auto vdot = arg::positive(args, "vdot");
  if (!vdot) return std::unexpected(vdot.error());
  return activityDetail({.activity = &*activity,
                         .session = session ? &*session : nullptr,
                         .vdot = *vdot,
                         .hasFile = hasFile,
                         .file = file ? &*file : nullptr,
                         .fileError = fileError});
}

CallResult workoutProfileFn(const Json& args) {
  arg::Reader r(args);
  std::optional<model::PlannedSession> session = r.record("session", model::plannedSessionFromJson);
  std::string axisKey = r.text("axis");
  std::optional<double> lthr = r.optionalNumber("lthr");
  if (!r.ok()) return std::unexpected(r.error());
  if (axisKey != "time" && axisKey != "distance") return std::unexpected("unknown axis '" + axisKey + "'");
  if (lthr && !(*lthr > 0)) return std::unexpected("lthr must be a positive number");
  auto paces = arg::paces(args);
  if (!paces) return std::unexpected(paces.error());
  return workoutProfile(*session, *paces, axisKey == "time" ? ProfileAxis::Time : ProfileAxis::Distance, lthr);
}

template <class Item, class Compute>
CallResult listOf(const Json& args, Compute compute) {
  auto series = seriesArg(args);
  if (!series) return std::unexpected(series.error());
  Json out = Json::array();
  for (const Item& item : compute(*series)) out.push_back(toJson(item));
  return out;
}

}  // namespace

void registerPlannedVsDoneFunctions(FunctionTable& table) {
  table.add("matchRunsToPlan", matchRunsToPlanFn);
  table.add("zoneBoundaries", zoneBoundariesFn);
  table.add("paceZoneSeconds", paceZoneSecondsFn);
  table.add("plannedZoneSeconds", plannedZoneSecondsFn);
  table.add("compareRun", compareRunFn);
  table.add("activityDetail", activityDetailFn);
  table.add("workoutProfile", workoutProfileFn);
  table.add("kmSplits", [](const Json& args) {
    return listOf<Split>(args, [](const auto& s) { return kmSplits(s); });
  });
  table.add("runTrace", [](const Json& args) {
    return listOf<TracePoint>(args, [](const auto& s) { return runTrace(s); });
  });
}

}  // namespace tarvolen::core
