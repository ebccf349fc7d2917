/*
 * Fills a missing Relative Effort on activities from two other measures, each converted by a
 * factor calibrated on the same list. garminFactor takes the median ratio of Garmin training load
 * to Strava effort. heartRateFactors takes, for each of the run, ride and other groups, the median
 * ratio of Strava effort to Banister's training impulse. The list functions compute their factors
 * before filling anything. Filled efforts carry a non-Strava source, so they never count as
 * calibration pairs. fillEffort applies both steps, Garmin first, to one activity, using factors
 * taken beforehand by effortFactors.
 */
#include "core/analysis/load/effort_fill.h"

#include <algorithm>
#include <cmath>

#include "core/analysis/load/median.h"
#include "core/numbers/rounding.h"

namespace tarvolen::load {

namespace {

// Garmin load per unit of Strava effort, used when there are too few calibration pairs.
constexpr double kDefaultGarminFactor = 2.9;
// Below this many calibration pairs a median is too noisy; defaults are used.
constexpr std::size_t kMinCalibrationPairs = 10;
// Tiny Strava efforts carry too little signal to calibrate on.
constexpr double kMinCalibrationEffort = 5;
// Ten minutes of moving time; shorter activities are left out of heart-rate calibration but can
// still be filled.
constexpr double kMinHrCalibrationSeconds = 600;

// A calibration reference needs an effort from Strava itself above 5; efforts filled from Garmin
// or heart rate carry another source and never qualify.
bool isStravaRated(const Activity& a) {
  return a.effortSource == EffortSource::Strava && a.relativeEffort && *a.relativeEffort > kMinCalibrationEffort;
}

// With 9 ratios the fallback is returned even though a median exists; from 10 on the median is
// used.
double calibrated(const std::vector<double>& ratios, double fallback) {
  if (ratios.size() < kMinCalibrationPairs) return fallback;
  return median(ratios).value_or(fallback);
}

// Heart-rate factors: swim and strength are calibrated together with "other".
enum HrGroup { kRun, kRide, kOther, kHrGroups };

HrGroup hrGroupOf(SportGroup group) {
  if (group == SportGroup::Run) return kRun;
  if (group == SportGroup::Ride) return kRide;
  return kOther;
}

// Indexed by HrGroup: run, ride, other.
constexpr double kDefaultHrFactors[kHrGroups] = {0.4, 0.27, 0.3};

}  // namespace

double trainingImpulse(double minutes, double avgHr, double maxHr, double restHr) {
  // Guards the division by the heart-rate reserve below, and returns 0 early when there are no
  // minutes.
  if (maxHr <= restHr || minutes == 0) return 0;
  // Example: restHr 50, maxHr 190 and avgHr 155 give x = 105/140 = 0.75, so 60 minutes yield 60 ×
  // 0.75 × e^1.44 ≈ 189.9; an average below rest clamps to 0, one above max to 1.
  double x = std::clamp((avgHr - restHr) / (maxHr - restHr), 0.0, 1.0);
  return minutes * x * std::exp(1.92 * x);
}

namespace {

double impulseOf(const Activity& a, double maxHr, double restHr) {
  // Requires avgHr to be set; both callers check it before calling.
  return trainingImpulse(a.movingTimeS / 60, *a.avgHr, maxHr, restHr);
}

double garminFactor(std::span<const Activity> activities) {
  std::vector<double> ratios;
  for (const Activity& a : activities) {
    // The ratio is load over effort, the inverse of the heart-rate ratios, so filling divides by
    // it: load 87 on effort 30 gives 2.9.
    if (isStravaRated(a) && a.trainingLoad && *a.trainingLoad > 0) ratios.push_back(*a.trainingLoad / *a.relativeEffort);
  }
  return calibrated(ratios, kDefaultGarminFactor);
}

// Filling in from Garmin's load leaves the Strava-rated activities the heart
// rate calibrates on as they are, so the factors are those of either list.
std::array<double, kHrGroups> heartRateFactors(std::span<const Activity> activities, double maxHr, double restHr) {
  std::vector<double> ratios[kHrGroups];
  for (const Activity& a : activities) {
    if (!isStravaRated(a) || !a.avgHr || a.movingTimeS < kMinHrCalibrationSeconds) continue;
    double impulse = impulseOf(a, maxHr, restHr);
    // Effort over impulse, so filling multiplies by the factor; an impulse of 0 (average at or
    // below rest) would divide by zero and is passed over.
    if (impulse > 0) ratios[hrGroupOf(a.sport)].push_back(*a.relativeEffort / impulse);
  }
  std::array<double, kHrGroups> factors;
  for (int g = 0; g < kHrGroups; ++g) factors[g] = calibrated(ratios[g], kDefaultHrFactors[g]);
  return factors;
}

void fillFromGarmin(Activity& a, double factor) {
  // Only a missing effort is filled; a present one of any source is kept, and a non-positive load
  // gives nothing to convert.
  if (a.relativeEffort || !a.trainingLoad || *a.trainingLoad <= 0) return;
  // E.g. load 58 with factor 2.9 gives 20.0.
  a.relativeEffort = numbers::roundToDecimals(*a.trainingLoad / factor, 1);
  a.effortSource = EffortSource::Garmin;
}

void fillFromHeartRate(Activity& a, const std::array<double, kHrGroups>& factors, double maxHr, double restHr) {
  // Activities already holding an effort are passed over, including those just filled from Garmin.
  if (a.relativeEffort || !a.avgHr || *a.avgHr <= 0 || a.movingTimeS <= 0) return;
  double impulse = impulseOf(a, maxHr, restHr);
  // A resting-level heart rate leaves the effort empty rather than 0.
  if (impulse <= 0) return;
  a.relativeEffort = numbers::roundToDecimals(impulse * factors[hrGroupOf(a.sport)], 1);
  a.effortSource = EffortSource::HeartRate;
}

}  // namespace

std::vector<Activity> fillGarminEffort(std::vector<Activity> activities) {
  double factor = garminFactor(activities);
  for (Activity& a : activities) fillFromGarmin(a, factor);
  return activities;
}

std::vector<Activity> fillHeartRateEffort(std::vector<Activity> activities, double maxHr, double restHr) {
  std::array<double, kHrGroups> factors = heartRateFactors(activities, maxHr, restHr);
  for (Activity& a : activities) fillFromHeartRate(a, factors, maxHr, restHr);
  return activities;
}

EffortFactors effortFactors(std::span<const Activity> activities, double maxHr, double restHr) {
  return {garminFactor(activities), heartRateFactors(activities, maxHr, restHr)};
}

void fillEffort(Activity& activity, const EffortFactors& factors, double maxHr, double restHr) {
  // Garmin first, so heart rate fills only what Garmin could not, as the list functions do when
  // chained.
  fillFromGarmin(activity, factors.garmin);
  fillFromHeartRate(activity, factors.heartRate, maxHr, restHr);
}

}  // namespace tarvolen::load
