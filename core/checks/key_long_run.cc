/*
 * Turns a VDOT into the key long-run distance: 3 hours at the middle easy pace, floored to 0.5 km,
 * capped at 32.
 */
#include <cmath>

#include "core/checks/plan_check_inputs.h"
#include "core/model/workouts/zone_paces.h"

namespace tarvolen::checks {

double keyLongRunKm(double vdot) {
  double pace = model::zonePaces(vdot).middle(model::Zone::E);  // s per km
  if (!(pace > 0)) return kKeyLongRunKm;
  // Example: 330 s/km gives 32.7 km, floored to 32.5, so the cap returns 32.
  double km = std::floor(3 * 3600 / pace * 2 + 1e-9) / 2;
  return km < kKeyLongRunKm ? km : kKeyLongRunKm;
}

}  // namespace tarvolen::checks
