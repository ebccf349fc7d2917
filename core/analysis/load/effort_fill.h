#pragma once
// Filling in a Relative Effort for activities that Strava gave none: first from
// Garmin's training load, then from heart rate. Each calibrates itself on the
// activities that carry both a Strava effort and the other measure.
#include <array>
#include <span>
#include <vector>

#include "core/analysis/load/activity.h"

namespace tarvolen::load {

// Activities without a Relative Effort but with a Garmin training load get
// load ÷ factor (one decimal), where the factor is the median ratio
// load ÷ effort over Strava-rated activities (2.9 with fewer than 10 of them).
std::vector<Activity> fillGarminEffort(std::vector<Activity> activities);

// Banister's training impulse: minutes × x × e^(1.92 x), x the heart-rate
// reserve fraction kept within 0..1; 0 when maxHr ≤ restHr or no minutes.
double trainingImpulse(double minutes, double avgHr, double maxHr, double restHr);

// Activities still without a Relative Effort but with an average heart rate and a
// moving time get impulse × the factor of their group (run, ride, other).
std::vector<Activity> fillHeartRateEffort(std::vector<Activity> activities, double maxHr, double restHr);

// What both fillings calibrate themselves to over a list: the Garmin factor
// and the heart-rate factor of each group (run, ride, other).
struct EffortFactors {
  double garmin = 0;
  std::array<double, 3> heartRate{};
  bool operator==(const EffortFactors&) const = default;
};
EffortFactors effortFactors(std::span<const Activity> activities, double maxHr, double restHr);

// One activity as fillHeartRateEffort(fillGarminEffort(list)) fills it, the
// factors being those of the list.
void fillEffort(Activity& activity, const EffortFactors& factors, double maxHr, double restHr);

}  // namespace tarvolen::load
