#pragma once
// Heart-rate figures of a run: time at each whole bpm and the highest mean
// held over about five seconds. Only 40-230 bpm counts; other values are
// sensor errors.
#include <optional>

#include "core/analysis/metrics/activity_metrics.h"
#include "core/analysis/metrics/run_series.h"

namespace tarvolen::metrics {

// Each point but the last adds min(5 s, time to the next point) to the bin of
// its rounded bpm. Empty when no point has a heart rate in range.
std::optional<HeartRateHistogram> heartRateHistogram(Series s);

// The highest mean of a window of at least 3 points spanning 2 to 5 s,
// rounded; empty when no window qualifies.
std::optional<int> heartRateMax5s(Series s);

}  // namespace tarvolen::metrics
