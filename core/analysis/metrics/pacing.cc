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

// A run of consecutive decoupling points: its first and last point and the
// running sum of its heart rates, in point order.
struct PointRun {
  const RunPoint* first = nullptr;
  const RunPoint* last = nullptr;
  double hrSum = 0;
  std::size_t count = 0;

  void add(const RunPoint& p) {
    if (first == nullptr) first = &p;
    last = &p;
    hrSum += p.hr;
    ++count;
  }
};

// Speed ÷ mean heart rate over the run; empty unless it holds two points and
// both are above 0.
std::optional<double> efficiency(const PointRun& run) {
  if (run.count < 2) return std::nullopt;
  double time = run.last->t - run.first->t;
  double dist = run.last->d - run.first->d;
  double meanHr = run.hrSum / static_cast<double>(run.count);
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
  const double from = s.front().t + kDecouplingSkipS;
  auto counts = [&](const RunPoint& p) { return p.t >= from && p.hr > kMinDecouplingHr; };
  // The points are read twice rather than gathered: once for the span of
  // their times, once for the sums of each half.
  PointRun all;
  for (const RunPoint& p : s) {
    if (counts(p)) {
      if (all.first == nullptr) all.first = &p;
      all.last = &p;
      ++all.count;
    }
  }
  if (all.count <= kMinDecouplingPoints) return std::nullopt;
  double mid = (all.first->t + all.last->t) / 2;
  PointRun halves[2];
  for (const RunPoint& p : s) {
    if (counts(p)) halves[p.t <= mid ? 0 : 1].add(p);
  }
  if (halves[0].count == 0 || halves[1].count == 0) return std::nullopt;
  std::optional<double> first = efficiency(halves[0]);
  std::optional<double> second = efficiency(halves[1]);
  if (!first || !second) return std::nullopt;
  return numbers::roundToDecimals((*first - *second) / *first * 100, 1);
}

std::optional<double> fadePct(Series s) {
  if (s.size() < 2) return std::nullopt;
  const RunPoint& first = s.front();
  const RunPoint& last = s.back();
  double target = first.d + 2.0 / 3.0 * (last.d - first.d);
  // Distances never decrease: the first point at the target is found by halving.
  auto at = std::partition_point(s.begin(), s.end(), [&](const RunPoint& p) { return p.d < target; });
  auto split = static_cast<std::size_t>(at - s.begin());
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
