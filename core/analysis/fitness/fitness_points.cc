/*
 * Builds dated VDOT points from the reference result, the fitness tests and the running races,
 * sorts them, and picks the one current on a day, whose VDOT gives the zone paces and a marathon
 * time. currentFitness is fitnessPoints followed by currentOf; callers that already hold the
 * points call currentOf directly.
 */
#include "core/analysis/fitness/fitness_points.h"

#include <algorithm>

#include "core/analysis/fitness/time_text.h"
#include "core/model/workouts/vdot.h"
#include "core/numbers/rounding.h"

namespace tarvolen::fitness {

namespace {

constexpr double kMarathonM = 42195;

FitnessPoint referencePoint(const ReferenceResult& reference) {
  FitnessPoint p;
  p.date = reference.date;
  p.vdot = model::vdotOfPerformance(reference.distanceM, reference.timeS);
  p.source = FitnessSource::Reference;
  p.label = reference.label;
  return p;
}

}  // namespace

std::string_view fitnessSourceKey(FitnessSource source) {
  switch (source) {
    case FitnessSource::Reference: return "reference";
    case FitnessSource::Test: return "test";
    case FitnessSource::Race: return "race";
  }
  // Reached only for a value outside the three enumerators.
  return "reference";
}

std::vector<FitnessPoint> fitnessPoints(std::span<const records::FitnessTest> tests, const ReferenceResult& reference,
                                        std::span<const records::Race> races) {
  std::vector<FitnessPoint> points;
  points.reserve(1 + tests.size() + races.size());
  points.push_back(referencePoint(reference));
  for (const records::FitnessTest& t : tests) {
    FitnessPoint& p = points.emplace_back();
    p.date = t.date;
    p.vdot = model::vdotOfPerformance(t.distanceM, t.durationS);
    p.source = FitnessSource::Test;
    // The label shows the distance in km with two decimals, e.g. 7670 m gives "7.67 km".
    p.label = "30\u2032 test: " + numbers::formatFixed(t.distanceM / 1000, 2) + " km";
    p.testId = t.id;
    p.lthr = t.avgHrLast20;
  }
  for (const records::Race& r : races) {
    // The race is skipped when it is not in the run lane or lacks a distance or result above 0;
    // the form !(x > 0) also rejects NaN.
    if (r.lane != "run" || !r.distanceM || !(*r.distanceM > 0) || !r.resultTimeS || !(*r.resultTimeS > 0)) continue;
    FitnessPoint& p = points.emplace_back();
    p.date = r.date;
    p.vdot = model::vdotOfPerformance(*r.distanceM, *r.resultTimeS);
    p.source = FitnessSource::Race;
    p.label = r.name + ": " + resultTime(*r.resultTimeS);
    p.raceId = r.id;
  }
  // Dates compare as texts, which orders YYYY-MM-DD correctly; the stable sort keeps the given
  // order within one date and source.
  std::stable_sort(points.begin(), points.end(), [](const FitnessPoint& a, const FitnessPoint& b) {
    if (a.date != b.date) return a.date < b.date;
    return a.source < b.source;
  });
  return points;
}

CurrentFitness currentOf(std::span<const FitnessPoint> points, std::string_view today) {
  const FitnessPoint* chosen = nullptr;
  // The list is sorted, so the last point on or before today is the latest; on a shared date a
  // race beats a test, which beats the reference.
  for (const FitnessPoint& p : points)
    if (p.date <= today) chosen = &p;
  if (!chosen) {
    auto reference = std::find_if(points.begin(), points.end(),
                                  [](const FitnessPoint& p) { return p.source == FitnessSource::Reference; });
    // When every point lies after today, the reference is chosen, and the first point is used only
    // if no reference exists.
    chosen = reference != points.end() ? &*reference : &points.front();
  }
  return {*chosen, model::zonePaces(chosen->vdot), model::raceTime(chosen->vdot, kMarathonM)};
}

CurrentFitness currentFitness(std::span<const records::FitnessTest> tests, const ReferenceResult& reference,
                              std::string_view today, std::span<const records::Race> races) {
  std::vector<FitnessPoint> points = fitnessPoints(tests, reference, races);
  return currentOf(points, today);
}

}  // namespace tarvolen::fitness
