/*
 * Sums run km and moving time over whole weeks ending on the date, and with cross training adds
 * ride-equivalent km to the weekly volume only. It then applies the Tanda formula for marathon
 * pace and flags times outside 10020..12960 s.
 */
#include "core/analysis/marathon_estimate/tanda.h"

#include <cmath>

#include "core/analysis/marathon_estimate/day_numbers.h"
#include "core/analysis/marathon_estimate/marathon_shape.h"
#include "core/analysis/marathon_estimate/ride_equivalent.h"

namespace tarvolen::marathon {

namespace {
constexpr double kMinKm = 20;
constexpr double kFittedFastS = 10020;
constexpr double kFittedSlowS = 12960;
}  // namespace

std::optional<TandaPrediction> tandaPrediction(std::span<const load::Activity> activities, const std::string& date,
                                               int weeks, bool crossTraining) {
  return tandaPrediction(activities, activityDays(activities), date, weeks, crossTraining);
}

std::optional<TandaPrediction> tandaPrediction(std::span<const load::Activity> activities,
                                               std::span<const std::optional<long>> days, const std::string& date,
                                               int weeks, bool crossTraining) {
  std::optional<long> last = dayNumber(date);
  if (!last || weeks <= 0) return std::nullopt;
  // The window includes both ends: 8 weeks gives first = last − 55, which is 56 days.
  long first = *last - (7L * weeks - 1);
  double km = 0, seconds = 0, rideKm = 0;
  for (std::size_t i = 0; i < activities.size(); ++i) {
    const load::Activity& a = activities[i];
    const std::optional<long>& day = days[i];
    if (!day || *day < first || *day > *last || load::isExcluded(a)) continue;
    // The ride credit is added before the run filter, so rides count toward volume even though
    // they add nothing to pace.
    if (crossTraining) rideKm += rideEquivalentKm(a);
    if (a.sport != load::SportGroup::Run || a.isTrainer || !(a.distanceM > 0)) continue;
    km += a.distanceM / 1000;
    seconds += a.movingTimeS;
  }
  // Only run km count toward the 20 km minimum, and this check also keeps the pace division below
  // off zero.
  if (km < kMinKm) return std::nullopt;
  TandaPrediction out;
  out.weeklyKm = (km + rideKm) / weeks;
  out.paceSPerKm = seconds / km;
  // For example, 50 km per week at 300 s/km gives 17.1 + 107.4 + 165 ≈ 289.5 s/km, which is ≈12216
  // s for the marathon.
  double marathonPace = 17.1 + 140 * std::exp(-0.0053 * out.weeklyKm) + 0.55 * out.paceSPerKm;
  out.marathonS = marathonPace * kMarathonM / 1000;
  out.outsideFittedRange = out.marathonS < kFittedFastS || out.marathonS > kFittedSlowS;
  return out;
}

}  // namespace tarvolen::marathon
