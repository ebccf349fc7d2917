/*
 * Reads what the plan says about one week. weekFacts finds the run block covering weekStart and
 * records the week's position in it, its planned km and whether it is a cutback week. It then
 * finds the first run race of the week and the next one after it. firstRaceFrom is the one race
 * search, shared by weekFacts and raceAhead.
 */
#include "core/workspace/week_page/week_facts.h"

#include "core/model/block_focus.h"
#include "core/model/blocks/block_weeks.h"
#include "core/model/blocks/cutbacks.h"
#include "core/model/plan_lookup.h"

namespace tarvolen::week_page {

namespace {

// The first run race on or after `from` (earliest day first).
std::optional<WeekRace> firstRaceFrom(const model::ModelPlan& plan, calendar::Day weekStart, calendar::Day from) {
  const model::ModelRace* best = nullptr;
  for (const model::ModelRace& r : plan.races) {
    // Races in other lanes, races without a day and races before `from` are skipped.
    if (r.lane != "run" || !r.day || *r.day < from) continue;
    // The strict < keeps the plan's first race among races on the same day.
    if (best == nullptr || *r.day < *best->day) best = &r;
  }
  if (best == nullptr) return std::nullopt;
  // weeksAway is always measured from weekStart, even when the search starts a week later.
  return WeekRace{best->name, *best->day, calendar::weeksBetween(weekStart, *best->day)};
}

}  // namespace

std::optional<WeekRace> raceAhead(const model::ModelPlan& plan, calendar::Day weekStart) {
  return firstRaceFrom(plan, weekStart, weekStart);
}

WeekFacts weekFacts(const model::ModelPlan& plan, calendar::Day weekStart) {
  WeekFacts facts;
  facts.weekStart = weekStart;
  if (const model::ModelBlock* b = model::blockAt(plan, model::Lane::Run, weekStart)) {
    WeekBlock block;
    block.id = b->id;
    block.name = b->name;
    block.kind = model::parseBlockKind(b->kind);
    block.focused = b->focus.has_value();
    block.phase = model::blockPhase(*b);
    // index counts whole weeks from the block's start, for example 2 for the third week. It can be
    // negative or past the end if blockAt returns a block not starting on or before this week.
    block.index = calendar::weeksBetween(b->start, weekStart);
    block.weeks = static_cast<int>(b->weeks);
    std::vector<double> km = model::blockWeekKm(*b);
    // planKm stays 0 when the index falls outside the block's week list.
    if (block.index >= 0 && static_cast<std::size_t>(block.index) < km.size()) block.planKm = km[block.index];
    // A negative index is checked first, so it is never cast to a large unsigned value.
    block.cutback = block.index >= 0 && model::isCutbackWeek(*b, static_cast<std::uint32_t>(block.index));
    facts.block = std::move(block);
  }
  std::optional<WeekRace> first = firstRaceFrom(plan, weekStart, weekStart);
  // A first race with weeksAway 0 falls in this week. The next race is then searched from the
  // following Monday, so the same race is not reported twice.
  if (first && first->weeksAway == 0) {
    facts.raceThisWeek = first;
    facts.nextRace = firstRaceFrom(plan, weekStart, calendar::addWeeks(weekStart, 1));
  } else {
    facts.nextRace = first;
  }
  return facts;
}

}  // namespace tarvolen::week_page
