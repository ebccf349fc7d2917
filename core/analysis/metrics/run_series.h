#pragma once
// The distance series as the metrics read it: time, distance and heart rate
// of each point, packed for the many linear passes over it.
#include <cmath>
#include <limits>
#include <span>
#include <vector>

#include "core/analysis/decoding/distance_series.h"

namespace tarvolen::metrics {

struct RunPoint {
  double t = 0;  // seconds since the start
  double d = 0;  // cumulative metres
  double hr = std::numeric_limits<double>::quiet_NaN();  // bpm; NaN when the sample has none
};

inline bool hasHr(const RunPoint& p) { return !std::isnan(p.hr); }

using Series = std::span<const RunPoint>;

// The distance series of the samples (decoding::distanceSeries) in this form.
std::vector<RunPoint> runSeries(std::span<const decoding::ActivitySample> samples);

}  // namespace tarvolen::metrics
