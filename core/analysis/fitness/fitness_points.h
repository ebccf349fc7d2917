#pragma once
// The dated results the paces come from (the reference result, the 30′ tests
// and running race results) and the one that is current on a day.
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/analysis/fitness/reference_result.h"
#include "core/model/workouts/zone_paces.h"
#include "core/records/fitness_test.h"
#include "core/records/plan.h"

namespace tarvolen::fitness {

// Declared in this order: points of one date sort reference, tests, races.
enum class FitnessSource { Reference, Test, Race };

// "reference", "test", "race".
std::string_view fitnessSourceKey(FitnessSource source);

struct FitnessPoint {
  std::string date;
  double vdot = 0;
  FitnessSource source = FitnessSource::Reference;
  std::string label;
  std::optional<std::string> testId;  // tests
  std::optional<double> lthr;  // tests with a heart rate of their last 20 minutes
  std::optional<std::string> raceId;  // races
};

// The reference point, one point per test ("30′ test: 7.67 km") and one per
// running race with a distance and a result above 0 ("{name}: 3:08:12"),
// ascending by date; on one date the reference first, then tests, then races,
// each group in its given order.
std::vector<FitnessPoint> fitnessPoints(std::span<const records::FitnessTest> tests, const ReferenceResult& reference,
                                        std::span<const records::Race> races);

struct CurrentFitness {
  FitnessPoint point;
  model::ZonePaces paces;
  double marathonS = 0;  // race time over 42,195 m at the point's VDOT
};

// The last point dated on or before `today` (a YYYY-MM-DD text); the
// reference point when every point lies after it. Its VDOT sets every pace.
CurrentFitness currentFitness(std::span<const records::FitnessTest> tests, const ReferenceResult& reference,
                              std::string_view today, std::span<const records::Race> races);

// The same choice over points already built (never empty: it holds the reference).
CurrentFitness currentOf(std::span<const FitnessPoint> points, std::string_view today);

}  // namespace tarvolen::fitness
