#include "core/analysis/metrics/best_efforts.h"

#include <limits>

#include "core/numbers/rounding.h"

namespace tarvolen::metrics {

namespace {

constexpr double kInfinity = std::numeric_limits<double>::infinity();

// Two pointers over the series for one distance; the state lives in locals
// so that the pass runs in registers.
std::optional<double> bestTimeS(Series s, double distanceM) {
  double best = kInfinity;
  std::size_t start = 0;
  for (std::size_t end = 1; end < s.size(); ++end) {
    const double endD = s[end].d;
    while (start + 1 <= end && endD - s[start + 1].d >= distanceM) ++start;
    if (start == end) continue;
    const double covered = endD - s[start].d;
    if (covered < distanceM) continue;
    double time = s[end].t - s[start].t;
    const double stepD = s[start + 1].d - s[start].d;
    if (stepD > 0) {
      const double stepT = s[start + 1].t - s[start].t;
      const double excess = covered - distanceM;
      // With excess ≤ stepD the interpolated share is at most the whole
      // step, so the time is at least time − stepT (rounding is monotone):
      // a stretch that cannot beat the best costs no division.
      if (excess <= stepD && time - stepT >= best) continue;
      time -= excess / stepD * stepT;
    }
    if (time > 0 && time < best) best = time;
  }
  if (best == kInfinity) return std::nullopt;
  return best;
}

// The sliding window for one duration, with the running heart-rate sum of
// its points.
std::optional<LongestWindow> longestWindow(Series s, double durationS) {
  const double minSpanS = 0.98 * durationS;
  std::optional<LongestWindow> best;
  double bestDistance = -kInfinity;
  std::size_t start = 0;
  double hrSum = 0;
  int hrCount = 0;
  for (std::size_t end = 0; end < s.size(); ++end) {
    const RunPoint& e = s[end];
    if (hasHr(e)) hrSum += e.hr, ++hrCount;
    while (e.t - s[start].t > durationS) {
      if (hasHr(s[start])) hrSum -= s[start].hr, --hrCount;
      ++start;
    }
    if (e.t - s[start].t < minSpanS) continue;
    const double distance = e.d - s[start].d;
    if (distance <= bestDistance) continue;
    bestDistance = distance;
    best = LongestWindow{.start = start,
                         .distanceM = distance,
                         .avgHr = hrCount > 0 ? std::optional<double>(hrSum / hrCount) : std::nullopt};
  }
  return best;
}

}  // namespace

std::vector<BestDistance> bestTimes(Series s, std::span<const double> distancesM) {
  std::vector<BestDistance> out;
  for (double d : distancesM) {
    if (std::optional<double> time = bestTimeS(s, d)) out.push_back({.distanceM = d, .timeS = *time});
  }
  return out;
}

std::vector<std::optional<LongestWindow>> longestWindows(Series s, std::span<const double> durationsS) {
  std::vector<std::optional<LongestWindow>> out;
  out.reserve(durationsS.size());
  for (double w : durationsS) out.push_back(longestWindow(s, w));
  return out;
}

namespace {
constexpr double kLast20FromS = 600;
constexpr double kMinLast20Hr = 60;
constexpr std::size_t kMinLast20Points = 300;
}  // namespace

Best30 bestThirtyMinutes(Series s, const LongestWindow& window) {
  double u = s[window.start].t;
  double hrSum = 0;
  std::size_t hrCount = 0;
  for (std::size_t i = window.start; i < s.size() && s[i].t <= u + kThirtyMinutesS; ++i) {
    if (s[i].t >= u + kLast20FromS && s[i].hr > kMinLast20Hr) {
      hrSum += s[i].hr;
      ++hrCount;
    }
  }
  Best30 out;
  out.startS = numbers::roundHalfUp(u - s.front().t);
  out.distanceM = numbers::roundHalfUp(window.distanceM);
  if (hrCount > kMinLast20Points) out.hrLast20 = numbers::roundToDecimals(hrSum / static_cast<double>(hrCount), 1);
  return out;
}

}  // namespace tarvolen::metrics
