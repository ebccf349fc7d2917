#pragma once
// The per-run metrics the heart-rate and fitness analyses read, by activity
// id, and the reading of a stored metrics record into it.
#include <expected>
#include <span>
#include <string>
#include <unordered_map>

#include "core/analysis/metrics/activity_metrics.h"
#include "core/json.h"

namespace tarvolen::heart_rate {

using MetricsCache = std::unordered_map<std::string, metrics::ActivityMetrics>;

// The metrics of each of a list of activities, in its order (null for one
// without), looked up once for analyses that walk the list.
using MetricsByActivity = std::span<const metrics::ActivityMetrics* const>;

// Reads the figures of a metrics record these analyses use: `hrHist`,
// `hrMax5s`, `best30`, `bestDistances`, `bestDurations`, `decouplingPct` and
// `fadePct` (each may be null or left out), plus `durationS` and `distanceM`
// when given. Other keys are not looked at.
std::expected<metrics::ActivityMetrics, std::string> analysedMetricsFromJson(const Json& json);

}  // namespace tarvolen::heart_rate
