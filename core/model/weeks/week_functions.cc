/*
 * Exposes the week model to the dispatcher as JSON functions. Each function reads its arguments
 * with the arg helpers, returns the first argument error unchanged, calls the model and converts
 * the result to JSON. registerWeekFunctions binds them by name. Nothing is kept between calls, so
 * each call builds a new context, with an empty pace memo.
 */
#include "core/model/weeks/week_functions.h"

#include "core/args/model_args.h"
#include "core/model/planned_session.h"
#include "core/model/vocabulary/block_kinds.h"
#include "core/model/vocabulary/distance_classes.h"
#include "core/model/vocabulary/phases.h"
#include "core/model/weeks/day_layout.h"
#include "core/model/weeks/generate_week.h"
#include "core/model/weeks/long_run_peaks.h"
#include "core/model/weeks/session_choices_json.h"
#include "core/model/weeks/session_load.h"
#include "core/model/weeks/test_weeks.h"
#include "core/model/weeks/week_context.h"
#include "core/records/fitness_test.h"

namespace tarvolen::core {

namespace {

// Each slot becomes an object with day, type and share, and gets q only when q is positive.
Json layoutJson(const model::DayLayout& layout) {
  Json list = Json::array();
  for (const model::DaySlot& s : layout) {
    Json slot{{"day", s.day}, {"type", model::slotTypeKey(s.type)}, {"share", s.share}};
    if (s.q > 0) slot["q"] = s.q;
    list.push_back(std::move(slot));
  }
  return list;
}

CallResult generateWeekFn(const Json& args) {
  auto plan = arg::plan(args, "plan");
  if (!plan) return std::unexpected(plan.error());
  auto context = arg::record(args, "context", model::weekContextFromJson);
  if (!context) return std::unexpected(context.error());
  auto date = arg::date(args, "date");
  if (!date) return std::unexpected(date.error());
  // A missing choices argument is passed on as null, which gives no choices.
  auto choices = model::sessionChoicesFromJson(args.contains("choices") ? args["choices"] : Json());
  if (!choices) return std::unexpected(choices.error());
  auto sessions = model::generateWeek(*plan, *date, *context, *choices);
  if (!sessions) return std::unexpected(sessions.error());
  Json list = Json::array();
  // The sessions keep the order generateWeek returns them in.
  for (const model::PlannedSession& s : *sessions) list.push_back(model::toJson(s));
  return list;
}

CallResult sessionLoadFn(const Json& args) {
  auto session = arg::record(args, "session", model::plannedSessionFromJson);
  if (!session) return std::unexpected(session.error());
  auto context = arg::record(args, "context", model::weekContextFromJson);
  if (!context) return std::unexpected(context.error());
  return Json(model::sessionLoad(*session, *context));
}

CallResult scheduleTestWeeksFn(const Json& args) {
  auto plan = arg::plan(args, "plan");
  if (!plan) return std::unexpected(plan.error());
  // The tests list may be left out.
  auto tests = arg::recordList(args, "tests", records::fitnessTestFromJson, /*optional=*/true);
  if (!tests) return std::unexpected(tests.error());
  auto today = arg::date(args, "today");
  if (!today) return std::unexpected(today.error());
  std::optional<calendar::Day> end;
  // An end whose value is null is treated as not given; any other value must read as a date.
  if (!arg::valueOf(args, "end").is_null()) {
    auto e = arg::date(args, "end");
    if (!e) return std::unexpected(e.error());
    end = *e;
  }
  Json weeks = Json::array();
  for (calendar::Day w : model::scheduleTestWeeks(*plan, *tests, *today, end)) weeks.push_back(calendar::toIso(w));
  return weeks;
}

CallResult longRunPeaksFn(const Json& args) {
  auto plan = arg::plan(args, "plan");
  if (!plan) return std::unexpected(plan.error());
  auto blockId = arg::text(args, "blockId");
  if (!blockId) return std::unexpected(blockId.error());
  // The first block with the id is used. A block outside any marathon chain gives an empty object
  // rather than an error.
  for (const model::ModelBlock& b : plan->blocks) {
    if (b.id != *blockId) continue;
    Json peaks = Json::object();
    for (const auto& [week, km] : model::longRunPeaks(*plan, b)) peaks[week] = km;
    return peaks;
  }
  // An id that matches no block is the only error after the arguments have been read.
  return std::unexpected("no block with id '" + *blockId + "'");
}

// Returns the layout of a block kind as a list of slot objects, as made by layoutJson.
CallResult dayTemplateFn(const Json& args) {
  auto kind = arg::blockKind(args, "kind");
  if (!kind) return std::unexpected(kind.error());
  return layoutJson(model::dayTemplate(*kind));
}

// Returns the layout for a focus distance and phase, before any emphasis or quality limit is
// applied.
CallResult focusTemplateFn(const Json& args) {
  auto distance = arg::distance(args, "distance");
  if (!distance) return std::unexpected(distance.error());
  auto phase = arg::phase(args, "phase");
  if (!phase) return std::unexpected(phase.error());
  return layoutJson(model::focusTemplate(*distance, *phase));
}

}  // namespace

// Each name added here is the name callers use to reach the function.
void registerWeekFunctions(FunctionTable& table) {
  table.add("generateWeek", generateWeekFn);
  table.add("sessionLoad", sessionLoadFn);
  table.add("scheduleTestWeeks", scheduleTestWeeksFn);
  table.add("longRunPeaks", longRunPeaksFn);
  table.add("dayTemplate", dayTemplateFn);
  table.add("focusTemplate", focusTemplateFn);
}

}  // namespace tarvolen::core
