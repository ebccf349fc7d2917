/*
 * Exposes the training-profile calculations as named dispatcher functions that take and return
 * JSON. Each function reads its arguments in a fixed order and returns the first error text it
 * meets, then calls the profile code and converts the result with `toJson`. `historyArgs` reads
 * the activities, metrics and date shared by the profile and the quality levels. The block-effects
 * call turns its `weeks` and `shapes` objects into lookup functions before computing, and the
 * forecast call rebuilds a per-quality start array.
 */
#include "core/analysis/training_profile/training_profile_functions.h"

#include <map>

#include "core/analysis/heart_rate/heart_rate_json.h"
#include "core/analysis/load/activity_json.h"
#include "core/analysis/training_profile/training_profile_json.h"
#include "core/args/args.h"
#include "core/args/reader.h"
#include "core/model/planned_session.h"
#include "core/records/plan_json.h"

namespace tarvolen::core {

namespace {

using namespace tarvolen::profile;

// Parses the date and writes it back as ISO text, so later lookups see that normalised form rather
// than the caller's text.
std::expected<std::string, std::string> dateArg(const Json& args, std::string_view key) {
  auto day = arg::date(args, key);
  if (!day) return std::unexpected(day.error());
  return calendar::toIso(*day);
}

std::expected<model::DistanceClass, std::string> distanceArg(const Json& args) {
  return arg::keyword(args, "distance", "distance class",
                      [](std::string_view k) { return model::parseDistanceClass(k); });
}

// `shapes`: an object of dates to marathon shapes (%), or absent for none.
std::expected<ShapeAt, std::string> shapesArg(const Json& args) {
  // A missing or null `shapes` gives a default-constructed `ShapeAt`.
  if (arg::valueOf(args, "shapes").is_null()) return ShapeAt();
  auto shapes = arg::numberMap(args, "shapes");
  if (!shapes) return std::unexpected(shapes.error());
  // The lambda takes ownership of the map, so the lookup outlives `args`. Lookups use exact date
  // text, so keys must match the ISO dates they are asked for.
  return ShapeAt([map = std::move(*shapes)](const std::string& date) -> std::optional<double> {
    auto it = map.find(date);
    return it == map.end() ? std::nullopt : std::optional(it->second);
  });
}

// The runs, their metrics and the day a profile is read on, as both profile functions take them.
struct History {
  std::vector<load::Activity> activities;
  heart_rate::MetricsCache metrics;
  std::string date;
};

// Reads the activities, then the metrics, then the date, and returns the first error.
std::expected<History, std::string> historyArgs(const Json& args) {
  arg::Reader r(args);
  auto activities = r.recordList("activities", load::activityFromJson);
  if (!r.ok()) return std::unexpected(r.error());
  auto metrics = heart_rate::metricsCacheArg(args, "metrics");
  if (!metrics) return std::unexpected(metrics.error());
  auto date = dateArg(args, "date");
  if (!date) return std::unexpected(date.error());
  return History{std::move(activities), std::move(*metrics), std::move(*date)};
}

CallResult trainingProfileFn(const Json& args) {
  auto history = historyArgs(args);
  if (!history) return std::unexpected(history.error());
  // These are references into `history`, which lives until the function returns.
  const auto& [activities, metrics, date] = *history;
  auto window = arg::whole(args, "windowDays");
  // Only the two windows 91 and 182 are accepted.
  if (!window || (*window != 91 && *window != 182)) return std::unexpected("windowDays must be 91 or 182");
  auto shapeWindow = arg::whole(args, "shapeWindowDays");
  // Besides the stated lower bound, values above 3660 are rejected with the same message.
  if (!shapeWindow || *shapeWindow < 1 || *shapeWindow > 3660)
    return std::unexpected("shapeWindowDays must be a whole number above 0");
  auto time = arg::positive(args, "targetTimeS");
  if (!time) return std::unexpected(time.error());
  // `distanceM` is optional: when it is absent or null, the marathon distance is used.
  double distance = fitness::kMarathonDistanceM;
  if (!arg::valueOf(args, "distanceM").is_null()) {
    auto d = arg::positive(args, "distanceM");
    if (!d) return std::unexpected(d.error());
    distance = *d;
  }
  // Empty `days` makes `trainingProfile` read each activity's day number itself.
  return toJson(trainingProfile({.activities = activities,
                                 .days = {},
                                 .metrics = &metrics,
                                 .date = date,
                                 .windowDays = static_cast<int>(*window),
                                 .goal = fitness::goalNeeds(*time, distance),
                                 .shapeWindowDays = static_cast<int>(*shapeWindow)}));
}

CallResult qualityLevelsFn(const Json& args) {
  auto history = historyArgs(args);
  if (!history) return std::unexpected(history.error());
  const auto& [activities, metrics, date] = *history;
  auto goal = arg::positive(args, "goalVdot");
  if (!goal) return std::unexpected(goal.error());
  return toJson(qualityLevels(activities, metrics, date, *goal));
}

CallResult weekDosesFn(const Json& args) {
  arg::Reader r(args);
  auto sessions = r.recordList("sessions", model::plannedSessionFromJson);
  if (!r.ok()) return std::unexpected(r.error());
  auto week = dateArg(args, "weekStart");
  if (!week) return std::unexpected(week.error());
  auto vdot = arg::positive(args, "vdot");
  if (!vdot) return std::unexpected(vdot.error());
  return toJson(weekDoses(*week, sessions, *vdot));
}

// `weeks`: an object of week starts to their planned sessions.
std::expected<std::map<std::string, std::vector<model::PlannedSession>>, std::string> weeksArg(const Json& args) {
  // A missing `weeks` gives an empty map, so every week then has no planned sessions.
  const Json& value = arg::valueOf(args, "weeks");
  std::map<std::string, std::vector<model::PlannedSession>> out;
  if (value.is_null()) return out;
  if (!value.is_object()) return std::unexpected("weeks must be an object of week starts to session lists");
  for (const auto& [week, list] : value.items()) {
    // Each key's list is read as a field of the `weeks` object itself. Keys are stored as written,
    // but lookups use `toIso`, so non-ISO keys are never found.
    auto sessions = arg::recordList(value, week, model::plannedSessionFromJson);
    if (!sessions) return std::unexpected("invalid field `weeks`: " + sessions.error());
    out[week] = std::move(*sessions);
  }
  return out;
}

CallResult blockEffectsFn(const Json& args) {
  arg::Reader r(args);
  auto blocks = r.recordList("blocks", records::blockFromJson);
  if (!r.ok()) return std::unexpected(r.error());
  auto today = arg::date(args, "today");
  if (!today) return std::unexpected(today.error());
  auto lastWeek = arg::date(args, "lastWeek");
  if (!lastWeek) return std::unexpected(lastWeek.error());
  auto vdot = arg::positive(args, "vdot");
  if (!vdot) return std::unexpected(vdot.error());
  auto distance = distanceArg(args);
  if (!distance) return std::unexpected(distance.error());
  auto weeks = weeksArg(args);
  if (!weeks) return std::unexpected(weeks.error());
  auto shapes = shapesArg(args);
  if (!shapes) return std::unexpected(shapes.error());
  // The week lookup captures `weeks` by reference and returns spans into its vectors, so the map
  // must outlive the computation. It does, because the effects are computed here and the map is
  // not used afterwards.
  std::vector<BlockEffect> effects =
      blockEffects({.blocks = blocks,
                    .today = *today,
                    .lastWeek = *lastWeek,
                    .weekSessions = [&](calendar::Day w) -> std::span<const model::PlannedSession> {
                      auto it = weeks->find(calendar::toIso(w));
                      // A week missing from the map yields an empty span.
                      if (it == weeks->end()) return {};
                      return it->second;
                    },
                    .vdot = *vdot,
                    .shapeAt = *shapes,
                    .durability = durabilityDoses(*distance),
                    .weekDosesOf = {}});
  Json out = Json::array();
  for (const BlockEffect& e : effects) {
    Json j = toJson(e);
    Json explained = Json::object();
    // Adds one dose explanation per quality to each effect's JSON, keyed like the effect's own
    // qualities.
    for (Quality q : kQualities) explained[std::string(qualityKey(q))] = doseExplanation(q, e, *distance);
    j["explanations"] = std::move(explained);
    out.push_back(std::move(j));
  }
  return out;
}

CallResult qualityForecastFn(const Json& args) {
  arg::Reader r(args);
  auto effects = r.recordList("effects", blockEffectFromJson);
  if (!r.ok()) return std::unexpected(r.error());
  auto today = dateArg(args, "today");
  if (!today) return std::unexpected(today.error());
  auto shapes = shapesArg(args);
  if (!shapes) return std::unexpected(shapes.error());
  const Json& startJson = arg::valueOf(args, "start");
  if (!startJson.is_object()) return std::unexpected("start must be an object of quality levels");
  // Qualities missing from `start`, or given as null, stay empty.
  std::array<std::optional<double>, 5> start;
  for (const auto& [key, value] : startJson.items()) {
    std::optional<Quality> q = qualityFromKey(key);
    // One unknown key, or a value that is neither null nor a number, rejects the whole object.
    if (!q || !(value.is_null() || value.is_number())) return std::unexpected("start must be an object of quality levels");
    // Stored at the quality's enum value.
    if (value.is_number()) start[static_cast<int>(*q)] = value.get<double>();
  }
  Json out = Json::array();
  for (const QualityForecast& f : qualityForecast(start, effects, *today, *shapes)) out.push_back(toJson(f));
  return out;
}

CallResult forecastVerdictFn(const Json& args) {
  auto forecast = arg::record(args, "forecast", qualityForecastFromJson);
  if (!forecast) return std::unexpected(forecast.error());
  auto date = dateArg(args, "date");
  if (!date) return std::unexpected(date.error());
  auto level = arg::number(args, "level");
  if (!level) return std::unexpected(level.error());
  std::optional<Verdict> v = forecastVerdict(*forecast, *date, *level);
  // Returns JSON null when `forecastVerdict` gives no verdict.
  return v ? Json(verdictKey(*v)) : Json(nullptr);
}

CallResult doseExplanationFn(const Json& args) {
  auto quality = arg::keyword(args, "quality", "quality", qualityFromKey);
  if (!quality) return std::unexpected(quality.error());
  auto effect = arg::record(args, "effect", blockEffectFromJson);
  if (!effect) return std::unexpected(effect.error());
  auto distance = distanceArg(args);
  if (!distance) return std::unexpected(distance.error());
  return doseExplanation(*quality, *effect, *distance);
}

}  // namespace

// These names are what callers dispatch on. A new function here becomes reachable only once it is
// added to this table.
void registerTrainingProfileFunctions(FunctionTable& table) {
  table.add("trainingProfile", trainingProfileFn);
  table.add("qualityLevels", qualityLevelsFn);
  table.add("weekDoses", weekDosesFn);
  table.add("blockEffects", blockEffectsFn);
  table.add("qualityForecast", qualityForecastFn);
  table.add("forecastVerdict", forecastVerdictFn);
  table.add("doseExplanation", doseExplanationFn);
}

}  // namespace tarvolen::core
