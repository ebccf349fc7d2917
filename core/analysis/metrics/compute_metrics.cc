#include <array>

#include "core/analysis/decoding/distance_series.h"
#include "core/analysis/metrics/activity_metrics.h"
#include "core/analysis/metrics/best_efforts.h"
#include "core/analysis/metrics/heart_rate_figures.h"
#include "core/analysis/metrics/pacing.h"

namespace tarvolen::metrics {

namespace {
constexpr std::array<double, 5> kStandardDistancesM = {1000, 3000, 5000, 10000, 21097.5};
constexpr std::array<double, 5> kStandardDurationsS = {180, 720, 1200, 1800, 3600};
constexpr double kDecouplingMinDurationS = 3600;
constexpr double kFadeMinDistanceM = 20000;
constexpr double kBest30MinDurationS = 1800;
}  // namespace

ActivityMetrics computeActivityMetrics(const decoding::DecodedActivity& activity) {
  const std::vector<DistancePoint> series = decoding::distanceSeries(activity.records);
  const Series s = series;
  ActivityMetrics m;
  if (!s.empty()) {
    m.durationS = s.back().t - s.front().t;
    m.distanceM = s.back().d - s.front().d;
  }
  for (double d : kStandardDistancesM) {
    if (d > m.distanceM) break;
    if (std::optional<double> time = bestTimeS(s, d)) m.bestDistances.push_back({.distanceM = d, .timeS = *time});
  }
  for (double w : kStandardDurationsS) {
    if (w > m.durationS) break;
    if (std::optional<BestDuration> best = bestDistance(s, w)) m.bestDurations.push_back(*best);
  }
  m.steady = isSteady(minuteSpeeds(s));
  if (m.steady && m.durationS >= kDecouplingMinDurationS) m.decouplingPct = decouplingPct(s);
  if (m.distanceM >= kFadeMinDistanceM) m.fadePct = fadePct(s);
  m.hrHist = heartRateHistogram(s);
  m.hrMax5s = heartRateMax5s(s);
  if (m.durationS >= kBest30MinDurationS) m.best30 = bestThirtyMinutes(s);
  return m;
}

}  // namespace tarvolen::metrics
