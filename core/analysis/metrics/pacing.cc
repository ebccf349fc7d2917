#include "core/analysis/metrics/pacing.h"

#include <algorithm>
#include <cmath>

#include "core/numbers/rounding.h"

namespace tarvolen::metrics {

namespace {

constexpr double kMinMinuteSpeedMps = 1;
constexpr std::size_t kMinSteadyMinutes = 20;
constexpr double kMaxSteadyVariation = 0.15;
constexpr double kDecouplingSkipS = 600;
constexpr double kMinDecouplingHr = 60;
constexpr std::size_t kMinDecouplingPoints = 600;

// Speed ÷ mean heart rate over points [first, last]; empty unless both are above 0.
std::optional<double> efficiency(const std::vector<const DistancePoint*>& points, std::size_t first, std::size_t last) {
  if (first >= last) return std::nullopt;
  double time = points[last]->t - points[first]->t;
  double dist = points[last]->d - points[first]->d;
  double hrSum = 0;
  for (std::size_t i = first; i <= last; ++i) hrSum += *points[i]->hr;
  double meanHr = hrSum / static_cast<double>(last - first + 1);
  if (time <= 0) return std::nullopt;
  double speed = dist / time;
  if (speed <= 0 || meanHr <= 0) return std::nullopt;
  return speed / meanHr;
}

}  // namespace

std::vector<double> minuteSpeeds(Series s) {
  std::vector<double> speeds;
  if (s.empty()) return speeds;
  std::size_t from = 0;
  const double lastT = s.back().t;
  double mark = 60;
  while (mark <= lastT) {
    std::size_t to = from;
    while (to + 1 < s.size() && s[to].t < mark) ++to;
    double dt = s[to].t - s[from].t;
    if (dt > 0) {
      double v = (s[to].d - s[from].d) / dt;
      if (v > kMinMinuteSpeedMps) speeds.push_back(v);
    }
    from = to;
    // Marks up to the point reached would measure from it to itself (no
    // time, no speed): step over them, so a gap of days in a file costs
    // nothing.
    mark = std::max(mark + 60, (std::floor(s[from].t / 60) + 1) * 60);
  }
  return speeds;
}

bool isSteady(const std::vector<double>& speeds) {
  if (speeds.size() < kMinSteadyMinutes) return false;
  double n = static_cast<double>(speeds.size());
  double sum = 0;
  for (double v : speeds) sum += v;
  double mean = sum / n;
  double squares = 0;
  for (double v : speeds) squares += (v - mean) * (v - mean);
  double variation = std::sqrt(squares / n) / mean;
  return variation < kMaxSteadyVariation;
}

std::optional<double> decouplingPct(Series s) {
  if (s.empty()) return std::nullopt;
  std::vector<const DistancePoint*> points;
  for (const DistancePoint& p : s) {
    if (p.t >= s.front().t + kDecouplingSkipS && p.hr && *p.hr > kMinDecouplingHr) points.push_back(&p);
  }
  if (points.size() <= kMinDecouplingPoints) return std::nullopt;
  double mid = (points.front()->t + points.back()->t) / 2;
  std::size_t firstOfSecond = 0;
  while (firstOfSecond < points.size() && points[firstOfSecond]->t <= mid) ++firstOfSecond;
  if (firstOfSecond == 0 || firstOfSecond == points.size()) return std::nullopt;
  std::optional<double> first = efficiency(points, 0, firstOfSecond - 1);
  std::optional<double> second = efficiency(points, firstOfSecond, points.size() - 1);
  if (!first || !second) return std::nullopt;
  return numbers::roundToDecimals((*first - *second) / *first * 100, 1);
}

std::optional<double> fadePct(Series s) {
  if (s.size() < 2) return std::nullopt;
  const DistancePoint& first = s.front();
  const DistancePoint& last = s.back();
  double target = first.d + 2.0 / 3.0 * (last.d - first.d);
  std::size_t split = 0;
  while (split < s.size() && s[split].d < target) ++split;
  if (split == 0 || split >= s.size()) return std::nullopt;
  double firstTime = s[split].t - first.t;
  double lastTime = last.t - s[split].t;
  if (firstTime <= 0 || lastTime <= 0) return std::nullopt;
  double firstSpeed = (s[split].d - first.d) / firstTime;
  double lastSpeed = (last.d - s[split].d) / lastTime;
  if (firstSpeed <= 0 || lastSpeed <= 0) return std::nullopt;
  return numbers::roundToDecimals((lastSpeed / firstSpeed - 1) * 100, 1);
}

}  // namespace tarvolen::metrics
