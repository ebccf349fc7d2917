/*
 * Derives the current fitness from settings, fitness tests and races, and keeps VDOT values in a
 * usable range. trainingFitness passes today's ISO date, the settings' reference result and the
 * races, converted to stored records, to currentFitness. It then returns the vdot, date, source
 * key and label of the chosen point. usableVdot replaces NaN with the VDOT of a 25:00 5K and
 * clamps every value to 20–90.
 */
#include "core/workspace/training_fitness.h"

#include <algorithm>
#include <cmath>

#include "core/analysis/fitness/fitness_points.h"
#include "core/analysis/fitness/reference_result.h"
#include "core/model/workouts/vdot.h"

namespace tarvolen::workspace {

namespace {

constexpr double kStartingMetres = 5000;
constexpr double kStartingSeconds = 1500;  // a 25:00 5K
constexpr double kMinVdot = 20;
constexpr double kMaxVdot = 90;

}  // namespace

TrainingFitness trainingFitness(const shell::Settings& settings, const std::vector<records::FitnessTest>& tests,
                                const std::vector<model::ModelRace>& races, calendar::Day today) {
  // The model races are converted to records::Race through the vector's range constructor.
  const std::vector<records::Race> stored(races.begin(), races.end());
  const fitness::CurrentFitness current =
      fitness::currentFitness(tests, fitness::referenceResult(settings), calendar::toIso(today), stored);
  return {current.point.vdot, current.point.date, std::string(fitness::fitnessSourceKey(current.point.source)),
          current.point.label};
}

double usableVdot(double vdot) {
  // NaN is replaced before clamping, so it becomes the starting VDOT. Out-of-range values are
  // clamped, so 95 becomes 90 and 12 becomes 20.
  if (std::isnan(vdot)) vdot = model::vdotOfPerformance(kStartingMetres, kStartingSeconds);
  return std::clamp(vdot, kMinVdot, kMaxVdot);
}

}  // namespace tarvolen::workspace
