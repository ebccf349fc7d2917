#pragma once
// The goal the dashboard measures against, the marathon goal, and what a goal
// time needs in fitness, weekly volume, long run and marathon shape.
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "core/model/vocabulary/distance_classes.h"
#include "core/records/plan.h"

namespace tarvolen::fitness {

struct GoalTarget {
  std::string label;
  double targetTimeS = 0;
  std::optional<std::string> raceName;  // none for a long-term goal
  std::string date;  // the race's date or the goal's byDate
  double distanceM = 0;
};

// The earliest-dated of the race goals (their race in the run lane, dated
// today or later, with a distance) and long-term goals (byDate today or
// later) whose target time gives a VDOT within 20..90; the first of equal
// dates in goal order. None without such a goal. Dates are YYYY-MM-DD texts.
std::optional<GoalTarget> currentGoal(std::span<const records::Race> races, std::span<const records::Goal> goals,
                                      std::string_view today);

// The race goal with the earliest race of at least 42,000 m dated today or
// later; else the first long-term goal of at least 42,000 m with byDate today
// or later; in both cases only with a VDOT within 20..90.
std::optional<GoalTarget> marathonGoal(std::span<const records::Race> races, std::span<const records::Goal> goals,
                                       std::string_view today);

struct GoalNeeds {
  double vdot = 0;
  double weeklyKm = 0;  // max(vdot, 25)^1.135
  double longRunKm = 0;  // 12 × ln(max(vdot, 25) ÷ 4)
  double shape = 0;  // % of a marathon's shape: 100 for the marathon class, else km^1.23
  double distanceM = 0;
  model::DistanceClass distance = model::DistanceClass::Marathon;
};

inline constexpr double kMarathonDistanceM = 42195;

// Unrounded figures for running `distanceM` in `targetTimeS`.
GoalNeeds goalNeeds(double targetTimeS, double distanceM = kMarathonDistanceM);

}  // namespace tarvolen::fitness
