#pragma once
// The rest of what the training-paces card computes: its three tiles, the
// paces table, the race results and the tests with their marathon times.
#include <optional>
#include <span>

#include "core/analysis/fitness/fitness_points.h"
#include "core/analysis/fitness/goals.h"
#include "core/calendar/dates.h"
#include "core/json.h"

namespace tarvolen::fitness {

struct PacesCardInput {
  std::span<const records::FitnessTest> tests;
  std::span<const records::Race> races;
  const CurrentFitness* current = nullptr;  // required
  int pointCount = 0;  // fitness points, the reference included
  std::optional<GoalTarget> marathonGoal;
  std::span<const calendar::Day> testWeeks;  // week starts with a fitness test, ascending
  calendar::Day today;
};

// {"tiles", "trendText", "paces", "races", "tests"} (keys in docs/core-functions.md).
Json pacesCard(const PacesCardInput& input);

}  // namespace tarvolen::fitness
