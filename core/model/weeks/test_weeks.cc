/*
 * Schedules fitness-test weeks by stepping forward from one pick to the next. The latest recorded
 * test, or run race with a distance and a result, up to the horizon counts as the last test.
 * Picking starts from that test's week when it lies after today, else from today's week. Each pick
 * is the first lighter week 4 to 6 weeks on, else the latest week that can hold a test from 6 down
 * to 4 weeks, else the first such week after that up to the plan's end.
 */
#include "core/model/weeks/test_weeks.h"

#include <algorithm>

#include "core/model/block_span.h"
#include "core/model/blocks/cutbacks.h"
#include "core/model/plan_lookup.h"
#include "core/model/vocabulary/block_kinds.h"

namespace tarvolen::model {

namespace {

using calendar::Day;

constexpr int kMaxTests = 60;
constexpr int kWeeksWithoutPlan = 52;
constexpr int kEarliestGap = 4;  // weeks after the last test
constexpr int kLatestGap = 6;

struct TestWeekRules {
  const ModelPlan& plan;
  std::vector<Day> raceWeeks;  // Mondays of run-lane races

  const ModelBlock* block(Day week) const { return blockAt(plan, Lane::Run, week); }

  // A week can hold a test only inside a non-easy run block, and never in a run race's week or the
  // week before it.
  bool canHold(Day week) const {
    const ModelBlock* b = block(week);
    if (b == nullptr) return false;
    std::optional<BlockKind> kind = parseBlockKind(b->kind);
    if (!kind || isEasyKind(*kind)) return false;
    for (Day race : raceWeeks) {
      if (race == week || race == calendar::addWeeks(week, 1)) return false;
    }
    return true;
  }

  // Called only after canHold passed for the same week, which ensures a block is found.
  bool lighter(Day week) const {
    const ModelBlock* b = block(week);
    int i = calendar::weeksBetween(blockStart(*b), week);
    return i >= 0 && isCutbackWeek(*b, static_cast<std::uint32_t>(i));
  }
};

}  // namespace

std::vector<Day> scheduleTestWeeks(const ModelPlan& plan, const std::vector<records::FitnessTest>& tests, Day today,
                                   std::optional<Day> end) {
  // The horizon is the given end, else the plan's end, else 52 weeks after today.
  Day last = end ? *end : planEnd(plan).value_or(calendar::addWeeks(today, kWeeksWithoutPlan));
  TestWeekRules rules{plan, {}};
  std::optional<Day> lastTest;
  auto consider = [&](std::optional<Day> d) {
    // Dates after the horizon, and dates no later than the test already found, are ignored.
    if (d && *d <= last && (!lastTest || *d > *lastTest)) lastTest = d;
  };
  for (const records::FitnessTest& t : tests) consider(calendar::parseDate(t.date));
  for (const ModelRace& race : plan.races) {
    if (race.lane != "run" || !race.day) continue;
    rules.raceWeeks.push_back(calendar::weekStartOf(*race.day));
    // Every dated run race blocks its week, but only one with a distance and a result counts as a
    // test.
    if (race.distanceM && race.resultTimeS) consider(race.day);
  }

  // No block lies beyond the plan's end, so no later week can hold a test.
  std::optional<Day> planLast = planEnd(plan);
  Day scanEnd = planLast ? std::min(last, *planLast) : last;
  Day todayWeek = calendar::weekStartOf(today);
  Day from = lastTest && *lastTest > today ? calendar::weekStartOf(*lastTest) : todayWeek;
  std::vector<Day> weeks;
  for (int n = 0; n < kMaxTests; ++n) {
    std::optional<Day> pick;
    for (int gap = kEarliestGap; gap <= kLatestGap && !pick; ++gap) {
      Day w = calendar::addWeeks(from, gap);
      if (rules.canHold(w) && rules.lighter(w)) pick = w;
    }
    for (int gap = kLatestGap; gap >= kEarliestGap && !pick; --gap) {
      Day w = calendar::addWeeks(from, gap);
      if (rules.canHold(w)) pick = w;
    }
    // Past the 4 to 6 week window the scan goes week by week up to scanEnd, for example when an
    // easy block or a race covers the whole window.
    for (Day w = calendar::addWeeks(from, kLatestGap + 1); !pick && w <= scanEnd; w = calendar::addWeeks(w, 1)) {
      if (rules.canHold(w)) pick = w;
    }
    // No pick, or a pick past the horizon, ends the schedule; kMaxTests bounds the loop.
    if (!pick || *pick > last) break;
    weeks.push_back(*pick);
    from = *pick;
  }
  std::erase_if(weeks, [&](Day w) { return w < todayWeek; });
  return weeks;
}

}  // namespace tarvolen::model
