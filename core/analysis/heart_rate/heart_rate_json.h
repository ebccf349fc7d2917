#pragma once
// JSON forms of the heart-rate analysis records (camelCase keys).
#include <array>
#include <expected>
#include <string>

#include "core/analysis/heart_rate/hr_zones.h"
#include "core/analysis/heart_rate/metrics_cache.h"
#include "core/analysis/heart_rate/threshold_tests.h"
#include "core/analysis/heart_rate/zone_time.h"
#include "core/json.h"

namespace tarvolen::heart_rate {

Json toJson(const ThresholdTest& test);
Json toJson(const MeasuredMaxHr& max);
// {"Z1": s, …, "Z5c": s}
Json toJson(const ZoneSeconds& seconds);
// [{"id", "label", "lo", "hi"}] for Z1…Z5c
Json toJson(const std::array<ZoneRow, kZoneCount>& table);
// {"easy", "moderate", "hard"}
Json bandsJson(const BandSeconds& seconds);

std::expected<ThresholdTest, std::string> thresholdTestFromJson(const Json& json);

// An object of activity id to metrics record (analysedMetricsFromJson):
// "{key} must be an object of metrics records", or the record's fault as
// "invalid field `{key}` item {id}: {reason}".
std::expected<MetricsCache, std::string> metricsCacheArg(const Json& args, std::string_view key);

}  // namespace tarvolen::heart_rate
