#pragma once
// The stored form of the activity metrics, and which stored records are used.
#include <cstdint>
#include <optional>
#include <string_view>

#include "core/analysis/metrics/activity_metrics.h"
#include "core/json.h"

namespace tarvolen::metrics {

// The record object with exactly the keys version, durationS, distanceM,
// bestDistances, bestDurations, decouplingPct, steady, fadePct, hrHist,
// hrMax5s and best30 (nulls written).
Json toJson(const ActivityMetrics& m);

// A stored record is used only when its version is the current one and its
// JSON text parses to an object; anything else counts as missing (empty), so
// the run is analysed again.
std::optional<Json> usableStoredMetrics(std::int64_t version, std::string_view json);

}  // namespace tarvolen::metrics
