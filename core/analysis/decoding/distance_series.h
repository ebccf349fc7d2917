#pragma once
// The distance series the run analyses work on: samples with a distance,
// strictly increasing in time and never decreasing in distance.
#include <optional>
#include <span>
#include <vector>

#include "core/analysis/decoding/decoded_activity.h"

namespace tarvolen::decoding {

struct DistancePoint {
  double t = 0;  // seconds since the start
  double d = 0;  // cumulative metres
  std::optional<double> hr;
  std::optional<double> alt;
};

// Samples without a distance are skipped; a sample joins when the series is
// empty, or when it is later than the last point and not shorter.
std::vector<DistancePoint> distanceSeries(std::span<const ActivitySample> samples);

}  // namespace tarvolen::decoding
