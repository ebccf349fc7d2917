#pragma once
// Best times over distances and best distances within durations.
#include <cstddef>
#include <optional>
#include <span>
#include <vector>

#include "core/analysis/metrics/activity_metrics.h"
#include "core/analysis/metrics/run_series.h"

namespace tarvolen::metrics {

// For each of `distancesM`, in that order, the shortest time in which the
// series covers it: each stretch that covers it is timed from its start, less
// the share of its first step that is beyond the distance (interpolated).
// Distances no stretch covers are left out.
std::vector<BestDistance> bestTimes(Series s, std::span<const double> distancesM);

// The window that covers the most distance within a duration: points
// [start, end] spanning at most the duration and at least 98 % of it; the
// first of equal windows wins. `avgHr` is the mean of its heart rates.
struct LongestWindow {
  std::size_t start = 0;
  double distanceM = 0;
  std::optional<double> avgHr;
};

// For each of `durationsS`, in that order, its longest window; empty where
// no window spans enough.
std::vector<std::optional<LongestWindow>> longestWindows(Series s, std::span<const double> durationsS);

// The best 30 minutes, given the series' longest 30-minute window: its start
// and distance, with the mean heart rate of its last 20 minutes when more
// than 300 points there have one above 60.
Best30 bestThirtyMinutes(Series s, const LongestWindow& window);

// The span of the windows bestThirtyMinutes takes.
inline constexpr double kThirtyMinutesS = 1800;

}  // namespace tarvolen::metrics
