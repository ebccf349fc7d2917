#pragma once
// What several plan rules read, computed once per check run: the weekly km of
// every block, the block and km of each lane's weeks, the plan's end, today's
// week and the actual km of past weeks.
#include <map>
#include <optional>
#include <string_view>
#include <vector>

#include "core/calendar/dates.h"
#include "core/checks/plan_check_inputs.h"
#include "core/model/vocabulary/lanes.h"
#include "core/model/model_plan.h"

namespace tarvolen::checks {

using calendar::Day;

// The covering block of one lane week (the later one in the plan's list where
// blocks overlap, as in the lane-week series) and its planned km.
struct WeekSlot {
  const model::ModelBlock* block = nullptr;
  double km = 0;
};

class PlanFacts {
 public:
  PlanFacts(const model::ModelPlan& plan, const PlanCheckInputs& inputs);

  const model::ModelPlan& plan() const { return plan_; }
  const PlanCheckInputs& inputs() const { return inputs_; }
  Day today() const { return inputs_.today; }
  Day thisWeek() const { return thisWeek_; }
  std::optional<Day> end() const { return end_; }

  // The block's weekly km (as the block composition gives them); `block` must be
  // an element of the plan.
  const std::vector<double>& weekKm(const model::ModelBlock& block) const;

  // The lane's block and planned km in the week of `monday`; no block and 0 km
  // when none covers it.
  WeekSlot week(model::Lane lane, Day monday) const;

  // The run km of a week as the season rules count it: a past week's actual km
  // when known, else the planned km.
  double seasonRunKm(Day monday) const;

  // The actual km of a week before this week, when given and known.
  std::optional<double> actualKm(Day monday) const;

  // The longest run of a week (0 when left out of the map); none without the map.
  std::optional<double> longestRunKm(Day monday) const;

  // The block with this id; null when none.
  const model::ModelBlock* blockById(std::string_view id) const;

 private:
  const model::ModelPlan& plan_;
  const PlanCheckInputs& inputs_;
  Day thisWeek_;
  std::optional<Day> end_;
  std::vector<std::vector<double>> weekKm_;
  std::map<Day, WeekSlot> runWeeks_;
  std::map<Day, WeekSlot> rideWeeks_;
  // The input maps by day, read once; keys that are no dates are left out.
  std::map<Day, double> actualKm_;
  std::map<Day, double> longestRunKm_;
};

// True for a block of the run lane.
bool isRunBlock(const model::ModelBlock& block);

// A race's day as the store accepts it; none for a date that cannot be read.
std::optional<Day> raceDay(const records::Race& race);

}  // namespace tarvolen::checks
