#pragma once
// Everything the "Marathon estimate from your training" card computes at a
// date: the calibrated running fitness and its trend, the block window and
// three marathon shapes, the race predictions, both Tanda predictions, the
// combined estimate, the target pace, and every text the card shows.
#include <optional>
#include <span>
#include <string>

#include "core/analysis/fitness/goals.h"
#include "core/analysis/fitness/reference_result.h"
#include "core/analysis/load/activity.h"
#include "core/json.h"
#include "core/records/fitness_test.h"
#include "core/records/plan.h"

namespace tarvolen::marathon {

struct EstimateCardInput {
  std::span<const load::Activity> activities;  // oldest first
  // Each activity's day number (`activityDays`), or empty to read them from
  // the activities.
  std::span<const std::optional<long>> activityDays;
  std::span<const records::FitnessTest> tests;
  std::span<const records::Race> races;
  fitness::ReferenceResult reference;
  std::span<const records::Block> blocks;
  double maxHr = 0;  // the maximum heart rate in use
  std::optional<double> shapeFactor;  // `shape_factor` when set
  std::optional<fitness::GoalTarget> goal;  // the marathon goal
  std::string today;  // YYYY-MM-DD
};

// The card as data (keys in docs/core-functions.md); {"empty": true, …}
// without an effective VDOT at today.
Json marathonEstimateCard(const EstimateCardInput& input);

}  // namespace tarvolen::marathon
