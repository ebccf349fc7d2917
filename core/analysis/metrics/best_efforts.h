#pragma once
// Best times over a distance and best distances within a duration.
#include <optional>

#include "core/analysis/metrics/activity_metrics.h"
#include "core/analysis/metrics/series_windows.h"

namespace tarvolen::metrics {

// The shortest time in which the series covers `distanceM`: each stretch that
// covers it is timed from its start, less the share of its first step that is
// beyond the distance (interpolated). Empty when no stretch covers it.
std::optional<double> bestTimeS(Series s, double distanceM);

// The longest distance within `durationS`: windows spanning at most the
// duration and at least 98 % of it; the first of equal windows wins.
std::optional<BestDuration> bestDistance(Series s, double durationS);

}  // namespace tarvolen::metrics

namespace tarvolen::metrics {

// The 30-minute window (span at most 1800 s, at least 1764 s) covering the
// most distance, with the mean heart rate of its last 20 minutes when more
// than 300 points there have one above 60. Empty when no window qualifies.
std::optional<Best30> bestThirtyMinutes(Series s);

}  // namespace tarvolen::metrics
