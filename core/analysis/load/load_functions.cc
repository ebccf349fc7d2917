/*
 * Exposes the load analysis as named functions on the dispatcher's table, each taking a JSON
 * argument object and returning JSON or an error text. Every handler parses its named arguments
 * with the arg helpers and returns the first failure unchanged. It then calls the load module and
 * converts the result with the JSON helpers. Handlers that need only the activity list or one
 * activity go through withActivities and withActivity; the others parse their extra arguments in
 * turn. Day spans are checked against kMaxSeriesDays before a day-by-day series is built.
 */
#include "core/analysis/load/load_functions.h"

#include <map>

#include "core/analysis/load/activity.h"
#include "core/analysis/load/activity_json.h"
#include "core/analysis/load/activity_load.h"
#include "core/analysis/load/effort_fill.h"
#include "core/analysis/load/load_model.h"
#include "core/analysis/load/load_series.h"
#include "core/analysis/load/week_summary.h"
#include "core/args/args.h"
#include "core/records/activity.h"
#include "core/records/activity_json.h"

namespace tarvolen::core {

namespace {

using load::Activity;

// A day-by-day series longer than this is a mistaken date, not a training history.
constexpr int kMaxSeriesDays = 100'000;

// The shared error text for a span over the cap, used by both the loadSeries and the loadSummary
// handlers.
std::string tooLongText() {
  return "the series may cover at most " + std::to_string(kMaxSeriesDays) + " days";
}

// Turns a date-keyed map into a JSON object with one member per date.
Json byDateJson(const std::map<std::string, double>& byDate) {
  Json j = Json::object();
  for (const auto& [date, value] : byDate) j[date] = value;
  return j;
}

// The functions that take only the activity list.
template <class Compute>
CallResult withActivities(const Json& args, Compute compute) {
  // If the list fails to parse, its error text is returned and compute is never called.
  auto activities = arg::recordList(args, "activities", load::activityFromJson);
  if (!activities) return std::unexpected(activities.error());
  return compute(std::move(*activities));
}

CallResult toActivityFn(const Json& args) {
  // Converts a stored activity row into the analysis Activity, then returns that as JSON.
  auto row = arg::record(args, "row", records::activityRowFromJson);
  if (!row) return std::unexpected(row.error());
  return load::toJson(load::toActivity(*row));
}

CallResult fillHeartRateEffortFn(const Json& args) {
  auto activities = arg::recordList(args, "activities", load::activityFromJson);
  if (!activities) return std::unexpected(activities.error());
  auto maxHr = arg::number(args, "maxHr");
  // Both heart rates are required; a missing one fails the call instead of falling back to a
  // default.
  if (!maxHr) return std::unexpected(maxHr.error());
  auto restingHr = arg::number(args, "restingHr");
  if (!restingHr) return std::unexpected(restingHr.error());
  return load::toJson(load::fillHeartRateEffort(std::move(*activities), *maxHr, *restingHr));
}

template <class Compute>
CallResult withActivity(const Json& args, Compute compute) {
  auto activity = arg::record(args, "activity", load::activityFromJson);
  if (!activity) return std::unexpected(activity.error());
  return compute(*activity);
}

CallResult loadSeriesFn(const Json& args) {
  auto activities = arg::recordList(args, "activities", load::activityFromJson);
  if (!activities) return std::unexpected(activities.error());
  // ctl and atl may be absent, and a missing one starts the series at 0, but a present value that
  // fails to parse fails the call.
  auto ctl = arg::optionalNumber(args, "ctl");
  if (!ctl) return std::unexpected(ctl.error());
  auto atl = arg::optionalNumber(args, "atl");
  if (!atl) return std::unexpected(atl.error());
  load::LoadSeriesStart start{.ctl = ctl->value_or(0), .atl = atl->value_or(0)};
  auto first = arg::date(args, "firstDate");
  if (!first) return std::unexpected(first.error());
  auto last = arg::date(args, "lastDate");
  if (!last) return std::unexpected(last.error());
  // Checked before loadSeries reserves one entry per day; a lastDate before firstDate passes the
  // check and yields an empty array.
  if (calendar::daysBetween(*first, *last) >= kMaxSeriesDays) return std::unexpected(tooLongText());
  Json series = Json::array();
  for (const load::LoadDay& day : load::loadSeries(*activities, *first, *last, start)) series.push_back(load::toJson(day));
  return series;
}

CallResult loadModelFn(const Json& args) {
  auto activities = arg::recordList(args, "activities", load::activityFromJson);
  if (!activities) return std::unexpected(activities.error());
  // Without defaults, the built-in LoadModel rates are the ones scaled and fallen back on.
  auto defaults = arg::optionalRecord(args, "defaults", load::loadModelFromJson);
  if (!defaults) return std::unexpected(defaults.error());
  return load::toJson(load::loadModel(*activities, defaults->value_or(load::LoadModel{})));
}

CallResult loadSummaryFn(const Json& args) {
  auto activities = arg::recordList(args, "activities", load::activityFromJson);
  if (!activities) return std::unexpected(activities.error());
  auto date = arg::date(args, "date");
  if (!date) return std::unexpected(date.error());
  // loadSummary builds a series from the oldest activity up to the date, so each readable activity
  // date is checked against the cap; unreadable dates are passed over here, as loadSummary passes
  // over them too.
  for (const Activity& a : *activities) {
    std::optional<calendar::Day> day = calendar::parseDate(a.date());
    if (day && calendar::daysBetween(*day, *date) >= kMaxSeriesDays) return std::unexpected(tooLongText());
  }
  std::optional<load::LoadSummary> summary = load::loadSummary(*activities, *date);
  // No activities, or a date before the oldest one, gives JSON null rather than an error.
  return summary ? load::toJson(*summary) : Json(nullptr);
}

CallResult formStateFn(const Json& args) {
  auto tsb = arg::number(args, "tsb");
  if (!tsb) return std::unexpected(tsb.error());
  load::FormState state = load::formState(*tsb);
  // The tone goes out by name: a tsb of −20 gives label "Productive load" and tone "warning".
  return Json{{"label", state.label}, {"tone", load::toneName(state.tone)}};
}

}  // namespace

void registerLoadFunctions(FunctionTable& table) {
  table.add("toActivity", toActivityFn);
  // The list-only functions are adapted with lambdas around withActivities and send their results
  // through the same JSON converters.
  table.add("fillGarminEffort", [](const Json& args) {
    return withActivities(args, [](std::vector<Activity> a) -> CallResult {
      return load::toJson(load::fillGarminEffort(std::move(a)));
    });
  });
  table.add("fillHeartRateEffort", fillHeartRateEffortFn);
  // The result is a bare JSON boolean.
  table.add("isExcluded", [](const Json& args) {
    return withActivity(args, [](const Activity& a) -> CallResult { return Json(load::isExcluded(a)); });
  });
  table.add("activityLoad", [](const Json& args) {
    return withActivity(args, [](const Activity& a) -> CallResult {
      load::ActivityLoad l = load::activityLoad(a);
      // Along with the value and whether it was estimated from moving time alone, the note names
      // where the load came from.
      return Json{{"load", l.load}, {"estimated", l.estimated}, {"note", load::loadOriginNote(a)}};
    });
  });
  table.add("dailyLoad", [](const Json& args) {
    return withActivities(args, [](std::vector<Activity> a) -> CallResult { return byDateJson(load::dailyLoad(a)); });
  });
  table.add("longestRunByDay", [](const Json& args) {
    return withActivities(args,
                          [](std::vector<Activity> a) -> CallResult { return byDateJson(load::longestRunByDay(a)); });
  });
  table.add("loadSeries", loadSeriesFn);
  table.add("weekSummaries", [](const Json& args) {
    return withActivities(args, [](std::vector<Activity> a) -> CallResult {
      Json weeks = Json::array();
      // Weeks go out in the order weekSummaries returns them.
      for (const load::WeekSummary& w : load::weekSummaries(a)) weeks.push_back(load::toJson(w));
      return weeks;
    });
  });
  table.add("loadModel", loadModelFn);
  table.add("loadSummary", loadSummaryFn);
  table.add("formState", formStateFn);
}

}  // namespace tarvolen::core
