/*
 * Registers the week page's functions in a function table. One function builds the whole page from
 * the workspace and keeps its text in a cache. The others are pure: they take every input from the
 * call's arguments. Each handler reads its arguments in order and returns the first argument error
 * unchanged, so later arguments are not read once one fails. The workspace-bound handler is
 * wrapped in textWhenLoaded. Its cache is held by a shared_ptr captured in the lambda, so the
 * cache lives as long as the registered function.
 */
#include "core/workspace/week_page/week_page_functions.h"

#include <map>
#include <memory>

#include "core/analysis/heart_rate/card_text.h"
#include "core/analysis/load/activity.h"
#include "core/args/args.h"
#include "core/args/model_args.h"
#include "core/json.h"
#include "core/records/activity_json.h"
#include "core/workspace/loaded_guard.h"
#include "core/workspace/week_page/day_grid.h"
#include "core/workspace/week_page/group_minutes.h"
#include "core/workspace/week_page/overview_text.h"
#include "core/workspace/week_page/week_facts.h"
#include "core/workspace/week_page/week_page.h"
#include "core/workspace/week_page/week_strip.h"
#include "core/workspace/workspace.h"

namespace tarvolen::core {

namespace {

using calendar::Day;

// The pages asked for at the newest revision, by week start.
struct WeekPageCache {
  // Compared with ws.revision() on each call; any difference drops every stored page, so pages
  // built at different revisions are never mixed.
  std::uint64_t revision = 0;
  // Keyed by the normalised week start, so any day of a week finds the same entry.
  std::map<Day, std::string> pages;
};

// Any day of the week is accepted. It is turned into its week start before the lookup, so asking
// for two different days of one week returns the same cached text.
TextResult weekViewFn(workspace::Workspace& ws, WeekPageCache& cache, const Json& args) {
  auto day = arg::date(args, "weekStart");
  if (!day) return std::unexpected(day.error());
  Day weekStart = calendar::weekStartOf(*day);
  // The revision check comes before the lookup; otherwise a page built before the last change
  // could be returned.
  if (cache.revision != ws.revision()) {
    cache.pages.clear();
    cache.revision = ws.revision();
  }
  if (auto it = cache.pages.find(weekStart); it != cache.pages.end()) return it->second;
  // Errors are not stored, so a week that fails to generate is tried again on the next call.
  auto page = week_page::weekPageJson(ws, weekStart);
  if (!page) return std::unexpected(page.error());
  // The replace handler swaps invalid UTF-8 for a replacement character instead of throwing; the
  // text is stored and returned in one step.
  return cache.pages[weekStart] = page->dump(-1, ' ', false, Json::error_handler_t::replace);
}

CallResult groupMinutesFn(const Json& args) {
  auto session = arg::record(args, "session", model::plannedSessionFromJson);
  if (!session) return std::unexpected(session.error());
  auto paces = arg::paces(args);
  if (!paces) return std::unexpected(paces.error());
  return week_page::toJson(week_page::sessionGroupMinutes(*session, *paces));
}

CallResult durationTextFn(const Json& args) {
  auto seconds = arg::number(args, "seconds");
  if (!seconds) return std::unexpected(seconds.error());
  // The number is passed straight to zoneTimeText as seconds.
  return heart_rate::zoneTimeText(*seconds);
}

CallResult stripWindowFn(const Json& args) {
  auto plan = arg::plan(args, "plan");
  if (!plan) return std::unexpected(plan.error());
  auto day = arg::date(args, "weekStart");
  if (!day) return std::unexpected(day.error());
  Day weekStart = calendar::weekStartOf(*day);
  // The window depends only on the next race after the week start. For example, a race 3 weeks
  // away gives after = 4.
  week_page::StripWindow w = week_page::stripWindow(week_page::raceAhead(*plan, weekStart));
  // Both ends are whole weeks from the normalised start; with before 6 and after 4, "from" is 6
  // weeks earlier and "to" 4 weeks later.
  return Json{{"from", calendar::toIso(calendar::addWeeks(weekStart, -w.before))},
              {"to", calendar::toIso(calendar::addWeeks(weekStart, w.after))},
              {"before", w.before},
              {"after", w.after}};
}

CallResult insightFn(const Json& args) {
  auto plan = arg::plan(args, "plan");
  if (!plan) return std::unexpected(plan.error());
  auto day = arg::date(args, "weekStart");
  if (!day) return std::unexpected(day.error());
  week_page::WeekFacts facts = week_page::weekFacts(*plan, calendar::weekStartOf(*day));
  return Json{{"insight", week_page::weekInsight(facts)}, {"subtitle", week_page::weekSubtitle(facts)}};
}

CallResult dayGridFn(const Json& args) {
  auto day = arg::date(args, "weekStart");
  if (!day) return std::unexpected(day.error());
  auto today = arg::date(args, "today");
  if (!today) return std::unexpected(today.error());
  auto sessions = arg::recordList(args, "sessions", model::plannedSessionFromJson);
  if (!sessions) return std::unexpected(sessions.error());
  auto rows = arg::recordList(args, "activities", records::activityRowFromJson, true);
  if (!rows) return std::unexpected(rows.error());
  std::vector<load::Activity> activities;
  // Rows are converted one by one, in the order given, into the activities the grid reads.
  for (const records::ActivityRow& row : *rows) activities.push_back(load::toActivity(row));
  // Only the week start is normalised; `today` is passed as given.
  return week_page::dayGridJson(calendar::weekStartOf(*day), *today, *sessions, activities);
}

}  // namespace

void registerWeekPageFunctions(FunctionTable& table, workspace::Workspace& ws) {
  // ws is captured by reference, so the workspace must outlive the table; the cache is shared by
  // copying the pointer into the lambda.
  auto cache = std::make_shared<WeekPageCache>();
  table.addText("workspaceWeekView", textWhenLoaded(ws, [&ws, cache](const Json& args) {
                  return weekViewFn(ws, *cache, args);
                }));
  // These take everything from their arguments and never touch the workspace.
  table.add("sessionGroupMinutes", groupMinutesFn);
  table.add("durationText", durationTextFn);
  table.add("weekStripWindow", stripWindowFn);
  table.add("weekInsight", insightFn);
  table.add("weekDayGrid", dayGridFn);
}

}  // namespace tarvolen::core
