/*
 * Turns a decoded activity into its metrics record. The samples become one run series; the best
 * efforts, pacing and heart-rate figures are then each read from that series. Each figure is gated
 * by how long or how far the run went, so standard distances and durations beyond the run's own
 * are never attempted.
 */
#include <algorithm>
#include <array>
#include <span>

#include "core/analysis/metrics/activity_metrics.h"
#include "core/analysis/metrics/best_efforts.h"
#include "core/analysis/metrics/heart_rate_figures.h"
#include "core/analysis/metrics/pacing.h"

namespace tarvolen::metrics {

namespace {
constexpr std::array<double, 5> kStandardDistancesM = {1000, 3000, 5000, 10000, 21097.5};
constexpr std::array<double, 5> kStandardDurationsS = {180, 720, 1200, 1800, 3600};
// The best 30 minutes is the longest window of this standard duration.
constexpr std::size_t kThirtyMinutesIndex = 3;
static_assert(kStandardDurationsS[kThirtyMinutesIndex] == kThirtyMinutesS);
constexpr double kDecouplingMinDurationS = 3600;
constexpr double kFadeMinDistanceM = 20000;

// The leading values of an ascending list that are at most `limit`.
std::span<const double> upTo(std::span<const double> ascending, double limit) {
  // Keeps the values before the first one above the limit. With a 5400 m run, {1000, 3000, 5000}
  // is kept and 10000 ends the scan.
  return ascending.first(static_cast<std::size_t>(
      std::find_if(ascending.begin(), ascending.end(), [&](double v) { return v > limit; }) - ascending.begin()));
}
}  // namespace

ActivityMetrics computeActivityMetrics(const decoding::DecodedActivity& activity) {
  const std::vector<RunPoint> series = runSeries(activity.records);
  // The span borrows `series`, which must stay alive for as long as s is read.
  const Series s = series;
  ActivityMetrics m;
  if (!s.empty()) {
    m.durationS = s.back().t - s.front().t;
    m.distanceM = s.back().d - s.front().d;
  }
  m.bestDistances = bestTimes(s, upTo(kStandardDistancesM, m.distanceM));
  const std::span<const double> durations = upTo(kStandardDurationsS, m.durationS);
  const std::vector<std::optional<LongestWindow>> windows = longestWindows(s, durations);
  // windows[k] belongs to durations[k], because longestWindows keeps the order of its input.
  for (std::size_t k = 0; k < windows.size(); ++k) {
    if (windows[k]) {
      m.bestDurations.push_back(
          {.durationS = durations[k], .distanceM = windows[k]->distanceM, .avgHr = windows[k]->avgHr});
    }
  }
  // The size check covers runs shorter than 1800 s, whose durations end before index 3.
  if (windows.size() > kThirtyMinutesIndex && windows[kThirtyMinutesIndex]) {
    m.best30 = bestThirtyMinutes(s, *windows[kThirtyMinutesIndex]);
  }
  m.steady = isSteady(minuteSpeeds(s));
  if (m.steady && m.durationS >= kDecouplingMinDurationS) m.decouplingPct = decouplingPct(s);
  if (m.distanceM >= kFadeMinDistanceM) m.fadePct = fadePct(s);
  m.hrHist = heartRateHistogram(s);
  m.hrMax5s = heartRateMax5s(s);
  return m;
}

}  // namespace tarvolen::metrics
