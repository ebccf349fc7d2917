#pragma once
// The Season view's forecast: the goal's needs, what each planned block does
// to each quality, each quality's range from today to race day, and the
// forecast rows with their texts.
#include <optional>
#include <span>
#include <string>

#include "core/analysis/fitness/goals.h"
#include "core/analysis/heart_rate/metrics_cache.h"
#include "core/analysis/load/activity.h"
#include "core/analysis/training_profile/block_effects.h"
#include "core/json.h"
#include "core/records/fitness_test.h"

namespace tarvolen::profile {

struct SeasonForecastInput {
  std::span<const records::Block> blocks;
  double contextVdot = 0;  // the week context's VDOT
  calendar::Day today;
  std::optional<fitness::GoalTarget> goal;
  WeekSessions weekSessions;  // planned sessions of a week, edits applied
  std::span<const load::Activity> activities;
  const heart_rate::MetricsCache* metrics = nullptr;
  std::span<const records::FitnessTest> tests;
};

// Null without a goal; else the forecast as data (keys in docs/core-functions.md).
Json seasonForecast(const SeasonForecastInput& input);

// A block's short name: the text after "5K · ", "10K · ", "Half marathon · ",
// "Half · " or "Marathon · " ("Specific" when it ends in "-specific"), else
// the whole name.
std::string blockShortName(const std::string& name);

}  // namespace tarvolen::profile
