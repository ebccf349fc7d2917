#pragma once
// The Season view's forecast: the goal's needs, what each planned block does
// to each quality, each quality's range from today to race day, and the
// forecast rows with their texts.
#include <array>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "core/analysis/fitness/goals.h"
#include "core/analysis/heart_rate/metrics_cache.h"
#include "core/analysis/load/activity.h"
#include "core/analysis/marathon_estimate/marathon_shape.h"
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
  // Each activity's day number (`marathon::activityDays`), or empty to read
  // them from the activities.
  std::span<const std::optional<long>> activityDays;
  const heart_rate::MetricsCache* metrics = nullptr;
  std::span<const records::FitnessTest> tests;
  WeekDosesOf weekDosesOf;  // may be empty: the doses are read from `weekSessions`
};

// What the forecast reads of the recorded activities, which stays the same
// while only the plan changes: today's level of each quality and the
// activities recorded before today within reach of the shapes it asks for.
struct ForecastBasis {
  fitness::GoalNeeds needs;
  std::array<std::optional<double>, 5> start;  // by quality, in kQualities order
  std::array<std::string, 5> shown;
  long reachFrom = 0;  // the first day whose activities are kept
  std::vector<load::Activity> recorded;  // in the activities' order
  std::vector<long> recordedDays;
};

// None without a goal. Reads the goal, today, the activities, their days and
// the metrics of `input`.
std::optional<ForecastBasis> forecastBasis(const SeasonForecastInput& input);

// The forecast as JSON text (keys in docs/core-functions.md), written straight
// into its reply; null without a goal.
std::string seasonForecast(const SeasonForecastInput& input);
// The same from the basis of the same input's activities, metrics, goal and today.
std::string seasonForecast(const SeasonForecastInput& input, const ForecastBasis& basis);

// A block's short name: the text after "5K · ", "10K · ", "Half marathon · ",
// "Half · " or "Marathon · " ("Specific" when it ends in "-specific"), else
// the whole name.
std::string blockShortName(const std::string& name);

}  // namespace tarvolen::profile
