/*
 * Assembles the whole week page. weekPageJson loads the training context, the model plan and the
 * week's sessions from the workspace, then derives zone paces from the context's VDOT. It passes
 * the same sessions and paces to each section builder: tiles, overview, strip, day minutes, what
 * it trains, day grid and key sessions. stripOf fills the strip of neighbouring weeks, using
 * recorded runs for weeks before today's week and the plan for the rest. Any workspace or plan
 * error is returned as the error string, and no partial page is built.
 */
#include "core/workspace/week_page/week_page.h"

#include <map>
#include <vector>

#include "core/json.h"
#include "core/model/model_plan.h"
#include "core/model/workouts/zone_paces.h"
#include "core/workspace/week_page/day_grid.h"
#include "core/workspace/week_page/day_minutes.h"
#include "core/workspace/week_page/group_minutes.h"
#include "core/workspace/week_page/key_sessions.h"
#include "core/workspace/week_page/overview_text.h"
#include "core/workspace/week_page/week_facts.h"
#include "core/workspace/week_page/week_strip.h"
#include "core/workspace/week_page/week_tiles.h"
#include "core/workspace/week_page/what_it_trains.h"
#include "core/workspace/workspace.h"

namespace tarvolen::week_page {

namespace {

using calendar::Day;

// Only non-excluded activities in the run sport group feed the strip's done weeks.
bool countedRun(const load::Activity& a) { return a.sport == load::SportGroup::Run && !load::isExcluded(a); }

// The strip's weeks; weeks before today's are the runs done, the others the plan.
std::expected<Json, std::string> stripOf(workspace::Workspace& ws, const model::ModelPlan& plan, Day weekStart,
                                         const model::ZonePaces& paces) {
  // The strip window depends on the first run race ahead of this week, so the number of weeks
  // shown changes with it.
  StripWindow window = stripWindow(raceAhead(plan, weekStart));
  Day todayWeek = calendar::weekStartOf(ws.data().today);
  Day first = calendar::addWeeks(weekStart, -window.before);
  Day last = calendar::addWeeks(weekStart, window.after);
  const workspace::ActivityFacts& facts = ws.activityFacts();
  std::map<Day, std::vector<const load::Activity*>> runsByWeek;
  for (const load::Activity& a : facts.activities) {
    if (!countedRun(a)) continue;
    auto day = calendar::parseDate(a.date());
    if (!day) continue;
    Day w = calendar::weekStartOf(*day);
    // Only runs in weeks before today's week are kept. Today's week, although partly done, is
    // shown from the plan.
    if (w >= first && w <= last && w < todayWeek) runsByWeek[w].push_back(&a);
  }
  const workspace::HeartRateAnalysis& hr = ws.heartRateAnalysis();
  const heart_rate::MetricsCache& metrics = ws.heartRate().metrics();

  std::vector<StripWeek> weeks;
  for (Day w = first; w <= last; w = calendar::addWeeks(w, 1)) {
    StripWeek s;
    s.facts = weekFacts(plan, w);
    // calledFor stays empty when the week has no run block or the block's kind is unknown.
    if (s.facts.block) s.calledFor = s.facts.block->kind;
    s.done = w < todayWeek;
    if (s.done) {
      for (const load::Activity* a : runsByWeek[w]) {
        s.km += a->distanceM / 1000;
        s.minutes += a->movingTimeS / 60;
        // A done week's km, minutes and mix come from the recorded runs, with each run's mix taken
        // from heart-rate metrics and tests.
        s.mix += runMix(*a, metrics, hr.tests);
      }
    } else {
      auto week = ws.week(w);
      // A failure loading any neighbouring week stops the whole page, not just the strip.
      if (!week) return std::unexpected(week.error());
      GroupMinutes sum;
      for (const model::PlannedSession& p : (*week)->sessions) {
        // Only run sessions add km, and running() leaves out ride and gym minutes, so the planned
        // weeks are measured the same way as the done ones.
        if (p.sport == model::Sport::Run) s.km += p.km;
        sum += sessionGroupMinutes(p, paces);
      }
      s.minutes = sum.running();
      s.mix = plannedMix(sum);
    }
    weeks.push_back(std::move(s));
  }
  Json strip = stripJson(weeks, weekStart);
  // The window sizes are added so the page knows how many weeks come before and after this one.
  strip["window"] = Json{{"before", window.before}, {"after", window.after}};
  return strip;
}

}  // namespace

std::expected<Json, std::string> weekPageJson(workspace::Workspace& ws, Day day) {
  Day weekStart = calendar::weekStartOf(day);
  auto context = ws.trainingContext();
  if (!context) return std::unexpected(context.error());
  const workspace::TrainingContext& c = **context;
  auto plan = model::modelPlan(ws.data().plan);
  // Plan errors get a prefix naming the field; the other errors are returned as they are.
  if (!plan) return std::unexpected("invalid field `plan`: " + plan.error());
  auto week = ws.week(weekStart);
  if (!week) return std::unexpected(week.error());
  // Kept apart: deriving the neighbours may not move this week.
  std::vector<model::PlannedSession> sessions = (*week)->sessions;
  // Every pace-based section uses paces from the context's week VDOT, so all sections agree on the
  // same figures.
  model::ZonePaces paces = model::zonePaces(c.week.vdot);
  Day today = ws.data().today;
  std::string iso = calendar::toIso(weekStart);

  WeekFacts facts = weekFacts(*plan, weekStart);
  GroupMinutes minutes;
  bool hasRuns = false;
  for (const model::PlannedSession& s : sessions) {
    // The week total includes rides and gym sessions as their own groups. hasRuns becomes true as
    // soon as any run session is seen.
    minutes += sessionGroupMinutes(s, paces);
    hasRuns = hasRuns || s.sport == model::Sport::Run;
  }

  auto strip = stripOf(ws, *plan, weekStart, paces);
  if (!strip) return std::unexpected(strip.error());

  TileInputs tiles{.facts = &facts,
                   .testWeek = c.week.testWeeks.contains(iso),
                   .sessions = sessions,
                   .fitness = &c.fitness,
                   .vdot = c.week.vdot};
  std::optional<std::string> banner = noBlockBanner(facts, hasRuns);
  // All the workspace's activities are passed in; dayGridJson itself keeps only this week's
  // activities up to today.
  Json grid = dayGridJson(weekStart, today, sessions, ws.activityFacts().activities);
  return Json{{"revision", ws.revision()},
              {"weekStart", iso},
              {"heading", calendar::formatDate(weekStart)},
              {"thisWeek", calendar::toIso(calendar::weekStartOf(today))},
              {"previous", calendar::toIso(calendar::addWeeks(weekStart, -1))},
              {"next", calendar::toIso(calendar::addWeeks(weekStart, 1))},
              {"hasEdits", ws.data().weekEdits.contains(iso)},
              {"tiles", tilesJson(tiles)},
              {"overview", Json{{"insight", weekInsight(facts)},
                                {"subtitle", weekSubtitle(facts)},
                                {"banner", banner ? Json(*banner) : Json(nullptr)}}},
              {"strip", std::move(*strip)},
              {"dayMinutes", dayMinutesJson(weekStart, sessions, paces)},
              {"trains", whatItTrainsJson(minutes)},
              {"days", std::move(grid["days"])},
              {"keySessions", keySessionsJson(sessions, paces)}};
}

}  // namespace tarvolen::week_page
