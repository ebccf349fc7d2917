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
#include "core/records/field_reader.h"

namespace tarvolen::core {

namespace {

using load::Activity;
using records::FieldReader;

// A day-by-day series longer than this is a mistaken date, not a training history.
constexpr int kMaxSeriesDays = 100'000;

std::string tooLongText() {
  return "the series may cover at most " + std::to_string(kMaxSeriesDays) + " days";
}

Json byDateJson(const std::map<std::string, double>& byDate) {
  Json j = Json::object();
  for (const auto& [date, value] : byDate) j[date] = value;
  return j;
}

// The functions that take only the activity list.
template <class Compute>
CallResult withActivities(const Json& args, Compute compute) {
  FieldReader r(args);
  std::vector<Activity> activities = r.recordList("activities", load::activityFromJson);
  if (!r.ok()) return std::unexpected(r.error());
  return compute(std::move(activities));
}

CallResult toActivityFn(const Json& args) {
  FieldReader r(args);
  std::optional<records::ActivityRow> row = r.record("row", records::activityRowFromJson);
  if (!r.ok()) return std::unexpected(r.error());
  return load::toJson(load::toActivity(*row));
}

CallResult fillHeartRateEffortFn(const Json& args) {
  FieldReader r(args);
  std::vector<Activity> activities = r.recordList("activities", load::activityFromJson);
  double maxHr = r.number("maxHr");
  double restingHr = r.number("restingHr");
  if (!r.ok()) return std::unexpected(r.error());
  return load::toJson(load::fillHeartRateEffort(std::move(activities), maxHr, restingHr));
}

template <class Compute>
CallResult withActivity(const Json& args, Compute compute) {
  FieldReader r(args);
  std::optional<Activity> activity = r.record("activity", load::activityFromJson);
  if (!r.ok()) return std::unexpected(r.error());
  return compute(*activity);
}

CallResult loadSeriesFn(const Json& args) {
  FieldReader r(args);
  std::vector<Activity> activities = r.recordList("activities", load::activityFromJson);
  load::LoadSeriesStart start{.ctl = r.optionalNumber("ctl").value_or(0), .atl = r.optionalNumber("atl").value_or(0)};
  if (!r.ok()) return std::unexpected(r.error());
  auto first = arg::date(args, "firstDate");
  if (!first) return std::unexpected(first.error());
  auto last = arg::date(args, "lastDate");
  if (!last) return std::unexpected(last.error());
  if (calendar::daysBetween(*first, *last) >= kMaxSeriesDays) return std::unexpected(tooLongText());
  Json series = Json::array();
  for (const load::LoadDay& day : load::loadSeries(activities, *first, *last, start)) series.push_back(load::toJson(day));
  return series;
}

CallResult loadModelFn(const Json& args) {
  FieldReader r(args);
  std::vector<Activity> activities = r.recordList("activities", load::activityFromJson);
  std::optional<load::LoadModel> defaults = r.optionalRecord("defaults", load::loadModelFromJson);
  if (!r.ok()) return std::unexpected(r.error());
  return load::toJson(load::loadModel(activities, defaults.value_or(load::LoadModel{})));
}

CallResult loadSummaryFn(const Json& args) {
  FieldReader r(args);
  std::vector<Activity> activities = r.recordList("activities", load::activityFromJson);
  if (!r.ok()) return std::unexpected(r.error());
  auto date = arg::date(args, "date");
  if (!date) return std::unexpected(date.error());
  for (const Activity& a : activities) {
    std::optional<calendar::Day> day = calendar::parseDate(a.date());
    if (day && calendar::daysBetween(*day, *date) >= kMaxSeriesDays) return std::unexpected(tooLongText());
  }
  std::optional<load::LoadSummary> summary = load::loadSummary(activities, *date);
  return summary ? load::toJson(*summary) : Json(nullptr);
}

CallResult formStateFn(const Json& args) {
  FieldReader r(args);
  double tsb = r.number("tsb");
  if (!r.ok()) return std::unexpected(r.error());
  load::FormState state = load::formState(tsb);
  return Json{{"label", state.label}, {"tone", load::toneName(state.tone)}};
}

}  // namespace

void registerLoadFunctions(FunctionTable& table) {
  table.add("toActivity", toActivityFn);
  table.add("fillGarminEffort", [](const Json& args) {
    return withActivities(args, [](std::vector<Activity> a) -> CallResult {
      return load::toJson(load::fillGarminEffort(std::move(a)));
    });
  });
  table.add("fillHeartRateEffort", fillHeartRateEffortFn);
  table.add("isExcluded", [](const Json& args) {
    return withActivity(args, [](const Activity& a) -> CallResult { return Json(load::isExcluded(a)); });
  });
  table.add("activityLoad", [](const Json& args) {
    return withActivity(args, [](const Activity& a) -> CallResult {
      load::ActivityLoad l = load::activityLoad(a);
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
      for (const load::WeekSummary& w : load::weekSummaries(a)) weeks.push_back(load::toJson(w));
      return weeks;
    });
  });
  table.add("loadModel", loadModelFn);
  table.add("loadSummary", loadSummaryFn);
  table.add("formState", formStateFn);
}

}  // namespace tarvolen::core
