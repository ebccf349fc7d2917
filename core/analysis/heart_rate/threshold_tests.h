#pragma once
// Finding the 30′ threshold tests among the runs with metrics, the LTHR valid
// on a day, and the highest heart rate measured.
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/analysis/heart_rate/metrics_cache.h"
#include "core/analysis/load/activity.h"

namespace tarvolen::heart_rate {

struct ThresholdTest {
  std::string date;  // YYYY-MM-DD of the run's start
  std::string activityId;
  std::string name;
  int lthr = 0;  // the run's best-30 heart rate over its last 20 minutes, rounded
  double distanceM = 0;  // the best-30 distance
};

// Names that mark a test, case-insensitive: "fitness test", "threshold
// test", "lthr", "30" with an optional blank then "min", ′ or ' then optional
// blanks and "test", or "test 30".
bool isTestName(std::string_view name);

using IdSet = std::set<std::string, std::less<>>;

// Runs not excluded that have a test name or start on one of `testDates`,
// whose metrics hold a best 30 minutes with a heart rate above 0; ascending
// by date (runs of one date in the given order).
std::vector<ThresholdTest> detectThresholdTests(std::span<const load::Activity> activities, const MetricsCache& metrics,
                                                const IdSet& testDates, const IdSet& excluded);
// The same with each activity's metrics already looked up.
std::vector<ThresholdTest> detectThresholdTests(std::span<const load::Activity> activities, MetricsByActivity metrics,
                                                const IdSet& testDates, const IdSet& excluded);

// The LTHR of the last test dated on or before `date`; before the first test
// the first one's; none without tests. `tests` ascending by date.
std::optional<int> lthrOn(std::span<const ThresholdTest> tests, std::string_view date);

struct MeasuredMaxHr {
  int bpm = 0;
  std::string activityId;
  std::string date;
  std::string name;
};

// The run with the highest 5-second heart rate (the first of equals).
std::optional<MeasuredMaxHr> measuredMaxHr(std::span<const load::Activity> activities, const MetricsCache& metrics);
std::optional<MeasuredMaxHr> measuredMaxHr(std::span<const load::Activity> activities, MetricsByActivity metrics);

// The maximum used everywhere: the `hr_max` setting when it holds a number
// above 0, else the measured maximum, else 190.
double maxHrInUse(std::string_view hrMaxSetting, const std::optional<MeasuredMaxHr>& measured);

// The `hr_excluded_tests` setting: a JSON array of activity ids; any other
// value counts as no exclusions.
IdSet readExcludedTests(std::string_view settingText);

// The setting's new text with `activityId` left out (or used again): a JSON
// array of the ids in ascending order.
std::string excludedTestsSetting(std::string_view settingText, const std::string& activityId, bool leaveOut);

}  // namespace tarvolen::heart_rate
