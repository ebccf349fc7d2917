#pragma once
// Everything the heart-rate zones card computes: its empty states, the zones
// of the latest test with the insight and subtitle, the table, Garmin's
// default zones, the "In Garmin Connect" steps, the measured maximum, the
// easy-drift banner and the list of tests with races for context.
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "core/analysis/heart_rate/metrics_cache.h"
#include "core/analysis/heart_rate/threshold_tests.h"
#include "core/analysis/load/activity.h"
#include "core/json.h"
#include "core/records/plan.h"

namespace tarvolen::heart_rate {

struct ZonesCardInput {
  std::span<const load::Activity> activities;
  const MetricsCache* metrics = nullptr;
  // Each activity's metrics already looked up, or empty to look them up.
  MetricsByActivity activityMetrics;
  std::span<const ThresholdTest> detected;  // every detected test, excluded ones too
  IdSet excluded;
  std::optional<MeasuredMaxHr> measuredMax;
  std::string hrMaxSetting;  // the `hr_max` setting, "" when not set
  int pending = 0;  // runs whose files are still to be analysed
  double easyFastPace = 0;  // fast end of the current E pace, s/km
  std::string today;  // YYYY-MM-DD
  std::span<const records::Race> races;
};

// The card as data (keys in docs/core-functions.md).
Json zonesCard(const ZonesCardInput& input);

// Garmin's default zones from a maximum: "Z1 95–113 · … · Z5 171–190".
std::string garminDefaultZones(double maxHr);

}  // namespace tarvolen::heart_rate
