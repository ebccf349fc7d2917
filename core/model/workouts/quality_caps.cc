/*
 * Turns the week's km into a ceiling on one session's work per zone, a share of the week with
 * fixed maxima; zones without a rule get none, which the metres form reports as infinity.
 */
#include "core/model/workouts/quality_caps.h"

#include <algorithm>
#include <limits>

#include "core/numbers/rounding.h"

namespace tarvolen::model {

std::optional<double> qualityCapKm(Zone zone, double w, const ZonePaces* paces) {
  switch (zone) {
    case Zone::T:
      return 0.10 * w;
    case Zone::I:
      return std::min(0.08 * w, 10.0);
    case Zone::R:
      return std::min(0.05 * w, 8.0);
    case Zone::M: {
      double cap = std::min(0.20 * w, 29.0);
      // Example: 110 minutes at a 300 s/km middle pace caps M at 22 km.
      if (paces) cap = std::min(cap, 110.0 * 60 / paces->middle(Zone::M));
      return cap;
    }
    case Zone::H:
      return std::min(0.15 * w, 16.0);
    default:
      return std::nullopt;
  }
}

double qualityCapMetres(Zone zone, double weekKm, const ZonePaces* paces) {
  auto km = qualityCapKm(zone, weekKm, paces);
  if (!km) return std::numeric_limits<double>::infinity();
  return numbers::roundToDecimals(*km * 1000, 6);
}

}  // namespace tarvolen::model
