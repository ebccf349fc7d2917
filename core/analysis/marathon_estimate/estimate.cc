/*
 * Combines up to three marathon predictions into a low, middle and high estimate. racePace turns a
 * head time into per-km target, ceiling and cautious paces, plus an easier start and the even pace
 * that still finishes on the head time.
 */
#include "core/analysis/marathon_estimate/estimate.h"

#include <algorithm>
#include <cmath>

namespace tarvolen::marathon {

std::string_view modelKey(ModelId id) {
  switch (id) {
    case ModelId::Volume: return "volume";
    case ModelId::Speed: return "speed";
    case ModelId::Endurance: break;
  }
  return "endurance";
}

std::string_view modelLabel(ModelId id) {
  switch (id) {
    case ModelId::Volume: return "From volume and pace";
    case ModelId::Speed: return "From your speed";
    case ModelId::Endurance: break;
  }
  return "From your endurance";
}

std::optional<MarathonEstimate> marathonEstimate(std::optional<double> volumeS, std::optional<double> speedS,
                                                 std::optional<double> enduranceS) {
  MarathonEstimate out;
  // Missing, non-finite and non-positive times are skipped; the kept models stay in Volume, Speed,
  // Endurance order.
  auto take = [&](ModelId id, std::optional<double> s) {
    if (s && std::isfinite(*s) && *s > 0) out.models.push_back({id, *s});
  };
  take(ModelId::Volume, volumeS);
  take(ModelId::Speed, speedS);
  take(ModelId::Endurance, enduranceS);
  if (out.models.empty()) return std::nullopt;
  std::vector<double> times;
  for (const ModelTime& m : out.models) times.push_back(m.s);
  std::sort(times.begin(), times.end());
  out.lo = times.front();
  out.hi = times.back();
  std::size_t n = times.size();
  // With sorted times 10800, 11400 and 12000 s the middle is 11400; with 10800 and 11400 it is
  // 11100.
  out.mid = n % 2 ? times[n / 2] : (times[n / 2 - 1] + times[n / 2]) / 2;
  return out;
}

RacePace racePace(double headS, double ceilingS, double cautiousS, std::optional<double> goalS, double distanceM) {
  RacePace out;
  double km = distanceM / 1000;
  out.targetSPerKm = headS / km;
  // min and max keep the ceiling pace no slower than the target and the cautious pace no faster.
  out.ceilingSPerKm = std::min(ceilingS, headS) / km;
  out.cautiousSPerKm = std::max(cautiousS, headS) / km;
  out.startSPerKm[0] = out.targetSPerKm + 5;
  out.startSPerKm[1] = out.targetSPerKm + 10;
  // The first 5 km at the middle of the start range; the rest evens out to
  // finish on the head time.
  double p = out.targetSPerKm + 7.5;
  // Solves 5 p + (km − 5) settle = head. For a head of 10800 s over 42.195 km, the target is about
  // 255.9 s/km, p about 263.4 and settle about 255.0.
  out.settleSPerKm = (headS - 5 * p) / (km - 5);
  out.halfwayS = 5 * p + (km / 2 - 5) * out.settleSPerKm;
  out.finishS = headS;
  if (goalS) {
    out.goalSPerKm = *goalS / km;
    out.goalMarginSPerKm = *out.goalSPerKm - out.targetSPerKm;
  }
  return out;
}

}  // namespace tarvolen::marathon
