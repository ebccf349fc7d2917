#include "core/analysis/metrics/best_efforts.h"

#include "core/numbers/rounding.h"

namespace tarvolen::metrics {

std::optional<double> bestTimeS(Series s, double distanceM) {
  std::optional<double> best;
  std::size_t start = 0;
  for (std::size_t end = 0; end < s.size(); ++end) {
    while (start + 1 <= end && s[end].d - s[start + 1].d >= distanceM) ++start;
    double covered = s[end].d - s[start].d;
    if (start == end || covered < distanceM) continue;
    double time = s[end].t - s[start].t;
    double stepD = s[start + 1].d - s[start].d;
    double stepT = s[start + 1].t - s[start].t;
    if (stepD > 0) time -= (covered - distanceM) / stepD * stepT;
    if (time > 0 && (!best || time < *best)) best = time;
  }
  return best;
}

std::optional<BestDuration> bestDistance(Series s, double durationS) {
  std::optional<BestDuration> best;
  double hrSum = 0;
  int hrCount = 0;
  slidingWindows(
      s, durationS, 0.98 * durationS,
      [&](std::size_t start, std::size_t end) {
        double distance = s[end].d - s[start].d;
        if (best && distance <= best->distanceM) return;
        best = BestDuration{.durationS = durationS,
                            .distanceM = distance,
                            .avgHr = hrCount > 0 ? std::optional<double>(hrSum / hrCount) : std::nullopt};
      },
      [&](std::size_t i) {
        if (s[i].hr) hrSum += *s[i].hr, ++hrCount;
      },
      [&](std::size_t i) {
        if (s[i].hr) hrSum -= *s[i].hr, --hrCount;
      });
  return best;
}

}  // namespace tarvolen::metrics

namespace tarvolen::metrics {

namespace {
constexpr double kThirtyMinutesS = 1800;
constexpr double kLast20FromS = 600;
constexpr double kMinLast20Hr = 60;
constexpr std::size_t kMinLast20Points = 300;
}  // namespace

std::optional<Best30> bestThirtyMinutes(Series s) {
  std::optional<std::size_t> bestStart;
  double bestDistance = 0;
  slidingWindows(s, kThirtyMinutesS, 0.98 * kThirtyMinutesS, [&](std::size_t start, std::size_t end) {
    double distance = s[end].d - s[start].d;
    if (bestStart && distance <= bestDistance) return;
    bestStart = start;
    bestDistance = distance;
  });
  if (!bestStart) return std::nullopt;
  double u = s[*bestStart].t;
  double hrSum = 0;
  std::size_t hrCount = 0;
  for (std::size_t i = *bestStart; i < s.size() && s[i].t <= u + kThirtyMinutesS; ++i) {
    if (s[i].t >= u + kLast20FromS && s[i].hr && *s[i].hr > kMinLast20Hr) {
      hrSum += *s[i].hr;
      ++hrCount;
    }
  }
  Best30 out;
  out.startS = numbers::roundHalfUp(u - s.front().t);
  out.distanceM = numbers::roundHalfUp(bestDistance);
  if (hrCount > kMinLast20Points) out.hrLast20 = numbers::roundToDecimals(hrSum / static_cast<double>(hrCount), 1);
  return out;
}

}  // namespace tarvolen::metrics
