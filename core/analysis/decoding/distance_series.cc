#include "core/analysis/decoding/distance_series.h"

namespace tarvolen::decoding {

std::vector<DistancePoint> distanceSeries(std::span<const ActivitySample> samples) {
  std::vector<DistancePoint> out;
  for (const ActivitySample& s : samples) {
    if (!s.distanceM) continue;
    double t = static_cast<double>(s.t);
    if (!out.empty() && (t <= out.back().t || *s.distanceM < out.back().d)) continue;
    out.push_back(DistancePoint{.t = t, .d = *s.distanceM, .hr = s.hr, .alt = s.altitudeM});
  }
  return out;
}

}  // namespace tarvolen::decoding
