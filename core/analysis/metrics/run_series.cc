#include "core/analysis/metrics/run_series.h"

#include "core/analysis/decoding/distance_walk.h"

namespace tarvolen::metrics {

std::vector<RunPoint> runSeries(std::span<const decoding::ActivitySample> samples) {
  std::vector<RunPoint> out;
  out.reserve(samples.size());
  decoding::walkDistanceSeries(samples, [&](const decoding::ActivitySample& s, double t) {
    // Heart rates are never NaN (decoders keep finite numbers, JSON has no
    // NaN), so NaN is free to mark "none".
    out.push_back(RunPoint{.t = t, .d = *s.distanceM, .hr = s.hr.value_or(std::numeric_limits<double>::quiet_NaN())});
  });
  return out;
}

}  // namespace tarvolen::metrics
