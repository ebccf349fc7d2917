#pragma once
// What the plan says about one week: its run block and where the week stands
// in it, and the run races in it and ahead of it.
#include <optional>
#include <string>

#include "core/calendar/dates.h"
#include "core/model/model_plan.h"
#include "core/model/vocabulary/block_kinds.h"
#include "core/model/vocabulary/phases.h"

namespace tarvolen::week_page {

struct WeekBlock {
  std::string id;
  std::string name;
  std::optional<model::BlockKind> kind;  // none for a kind the model does not know
  bool focused = false;                  // the block has a focus
  model::Phase phase = model::Phase::Base;
  int index = 0;  // 0-based week of the block
  int weeks = 0;
  double planKm = 0;  // the block's km for the week
  bool cutback = false;
};

struct WeekRace {
  std::string name;
  calendar::Day day;
  int weeksAway = 0;  // whole weeks from the week to the race's week
};

struct WeekFacts {
  calendar::Day weekStart;
  std::optional<WeekBlock> block;      // the run block covering the week
  std::optional<WeekRace> raceThisWeek;  // the first run race of the week
  std::optional<WeekRace> nextRace;      // the first run race of a later week
};

// Races count when they run and have a date; of equal days the plan's first.
WeekFacts weekFacts(const model::ModelPlan& plan, calendar::Day weekStart);

// The first run race on or after the week's Monday.
std::optional<WeekRace> raceAhead(const model::ModelPlan& plan, calendar::Day weekStart);

}  // namespace tarvolen::week_page
