/*
 * Turns one ride into running km by dividing its distance by a ratio based on commuting and
 * average speed. For example, 27.5 km/h gives a ratio of 2.5.
 */
#include "core/analysis/marathon_estimate/ride_equivalent.h"

namespace tarvolen::marathon {

double rideEquivalentKm(const load::Activity& a) {
  if (a.sport != load::SportGroup::Ride || load::isExcluded(a)) return 0;
  if (!(a.distanceM > 0) || !(a.movingTimeS > 0)) return 0;
  double km = a.distanceM / 1000;
  if (a.isCommute) return km / 6;
  double kmh = km / (a.movingTimeS / 3600);
  double ratio = kmh >= 30 ? 2 : kmh <= 25 ? 3 : 3 - (kmh - 25) / 5;
  return km / ratio;
}

}  // namespace tarvolen::marathon
