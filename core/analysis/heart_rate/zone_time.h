#pragma once
// Time in heart-rate zones: per run from its histogram, folded into bands,
// over a period with each run under the LTHR of its date, and the share of
// easy runs that drifted into moderate effort.
#include <array>
#include <optional>
#include <span>
#include <string_view>

#include "core/analysis/heart_rate/hr_zones.h"
#include "core/analysis/heart_rate/metrics_cache.h"
#include "core/analysis/heart_rate/threshold_tests.h"
#include "core/analysis/load/activity.h"

namespace tarvolen::heart_rate {

using ZoneSeconds = std::array<double, kZoneCount>;
using BandSeconds = std::array<double, 3>;  // easy, moderate, hard

// Each bpm of the histogram with seconds above 0 adds them to its zone.
ZoneSeconds zoneSeconds(const metrics::HeartRateHistogram& hist, double lthr);
ZoneSeconds zoneSeconds(const metrics::HeartRateHistogram& hist, const ZoneStarts& starts);
BandSeconds bandSeconds(const ZoneSeconds& zones);

// An inclusive range of YYYY-MM-DD dates.
struct DateRange {
  std::string_view from;
  std::string_view to;
  bool contains(std::string_view date) const { return date >= from && date <= to; }
};

struct PeriodZones {
  ZoneSeconds seconds{};
  int runs = 0;  // runs with a histogram and an LTHR at their date
  int missing = 0;  // runs in the period without them
};

// Running activities starting in the range, each under the LTHR of its date.
PeriodZones periodZoneSeconds(std::span<const load::Activity> activities, const MetricsCache& metrics,
                              std::span<const ThresholdTest> tests, DateRange range);

struct EasyDrift {
  int runs = 0;
  double seconds = 0;
  double aboveSeconds = 0;  // at Z3 or above
  double share = 0;  // aboveSeconds ÷ seconds, 0 without seconds
};

// Easy runs in the range: at least 2 km, not named as a test, on average no
// faster than `easyFastPace` (s/km, the fast end of the E pace), with a
// histogram, an LTHR at their date and some zone time.
EasyDrift easyDrift(std::span<const load::Activity> activities, const MetricsCache& metrics,
                    std::span<const ThresholdTest> tests, double easyFastPace, DateRange range);

}  // namespace tarvolen::heart_rate
