#pragma once
// Running fitness read from training: a VDOT from the pace and heart rate of
// every run, calibrated on the races and tests that have a run beside them,
// and its 30-day value and weekly trend.
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "core/analysis/fitness/reference_result.h"
#include "core/analysis/load/activity.h"
#include "core/records/fitness_test.h"
#include "core/records/plan.h"

namespace tarvolen::marathon {

// A run the heart-rate method can read: running, not on a trainer, at least
// 1200 s moving, some distance, average heart rate within 0.5 × max .. max and
// average speed below 7 m/s.
bool isUsableRun(const load::Activity& activity, double maxHr);

// The VDOT the run's pace would be at 100 % of its heart-rate share, kept only
// within 15..90 (exclusive); none for a run that is not usable.
std::optional<double> rawVdotFromHr(const load::Activity& activity, double maxHr);

enum class CalibrationSource { Manual, Uncalibrated, RacesAndTests };
std::string_view calibrationSourceName(CalibrationSource source);

struct CalibrationPair {
  std::string date;
  std::string label;
  double actual = 0;  // VDOT of the result
  double fromHr = 0;  // raw VDOT of the run beside it
};

struct Calibration {
  double factor = 1;
  std::vector<CalibrationPair> pairs;  // newest first
  CalibrationSource source = CalibrationSource::Uncalibrated;
};

// `manualFactor` above 0 wins as it is; otherwise the median ratio of the
// three newest pairs, kept within 0.75..1.15, or 1 without pairs. A reference
// result whose time is not a number gives no pair.
Calibration calibrate(std::span<const load::Activity> activities, std::span<const records::FitnessTest> tests,
                      std::span<const records::Race> races, double maxHr, std::optional<double> manualFactor,
                      const fitness::ReferenceResult& reference);

struct EffectiveVdotPoint {
  std::string date;
  std::string activityId;
  double vdot = 0;  // calibrated
  double durationS = 0;  // moving time, the point's weight
};

// One point per usable run with a raw VDOT, in the activities' order.
std::vector<EffectiveVdotPoint> effectiveVdotPoints(std::span<const load::Activity> activities, double maxHr,
                                                    double factor);
// The same, with the index of each point's activity in `sources`.
std::vector<EffectiveVdotPoint> effectiveVdotPoints(std::span<const load::Activity> activities, double maxHr,
                                                    double factor, std::vector<std::size_t>& sources);

inline constexpr int kEffectiveWindowDays = 30;

// Duration-weighted mean of the points dated from `windowDays` − 1 days
// before `date` to `date`; none without such points.
std::optional<double> effectiveVdotAt(std::span<const EffectiveVdotPoint> points, const std::string& date,
                                      int windowDays = kEffectiveWindowDays);
// The same with the day number of each point's date already read.
std::optional<double> effectiveVdotAt(std::span<const EffectiveVdotPoint> points,
                                      std::span<const std::optional<long>> pointDays, const std::string& date,
                                      int windowDays = kEffectiveWindowDays);

struct TrendValue {
  std::string date;
  double vdot = 0;
};

// A value every 7 days stepping back from `to` while not before `from`,
// oldest first; dates without a value are left out.
std::vector<TrendValue> effectiveVdotTrend(std::span<const EffectiveVdotPoint> points, const std::string& from,
                                           const std::string& to);
std::vector<TrendValue> effectiveVdotTrend(std::span<const EffectiveVdotPoint> points,
                                           std::span<const std::optional<long>> pointDays, const std::string& from,
                                           const std::string& to);

}  // namespace tarvolen::marathon
