/*
 * Gathers the samples walkDistanceSeries picks into DistancePoints.
 */
#include "core/analysis/decoding/distance_series.h"

#include "core/analysis/decoding/distance_walk.h"

namespace tarvolen::decoding {

std::vector<DistancePoint> distanceSeries(std::span<const ActivitySample> samples) {
  std::vector<DistancePoint> out;
  out.reserve(samples.size());
  walkDistanceSeries(samples, [&](const ActivitySample& s, double t) {
    // distanceM always holds a value here, because the walk skips samples without one.
    out.push_back(DistancePoint{.t = t, .d = *s.distanceM, .hr = s.hr, .alt = s.altitudeM});
  });
  return out;
}

}  // namespace tarvolen::decoding
