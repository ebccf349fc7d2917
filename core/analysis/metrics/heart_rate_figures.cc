#include "core/analysis/metrics/heart_rate_figures.h"

#include <algorithm>
#include <array>
#include <vector>

#include "core/numbers/rounding.h"

namespace tarvolen::metrics {

namespace {

constexpr int kMinBpm = 40;
constexpr int kMaxBpm = 230;
constexpr double kMaxBinStepS = 5;

bool inRange(const std::optional<double>& hr) { return hr && *hr >= kMinBpm && *hr <= kMaxBpm; }

}  // namespace

std::optional<HeartRateHistogram> heartRateHistogram(Series s) {
  std::array<double, kMaxBpm - kMinBpm + 1> bins{};
  std::array<bool, kMaxBpm - kMinBpm + 1> seen{};
  for (std::size_t i = 0; i + 1 < s.size(); ++i) {
    if (!inRange(s[i].hr)) continue;
    auto bin = static_cast<std::size_t>(numbers::roundHalfUp(*s[i].hr)) - kMinBpm;
    bins[bin] += std::min(kMaxBinStepS, s[i + 1].t - s[i].t);
    seen[bin] = true;
  }
  auto first = std::find(seen.begin(), seen.end(), true);
  if (first == seen.end()) return std::nullopt;
  auto last = std::find(seen.rbegin(), seen.rend(), true);
  std::size_t from = static_cast<std::size_t>(first - seen.begin());
  std::size_t to = seen.size() - 1 - static_cast<std::size_t>(last - seen.rbegin());
  HeartRateHistogram h;
  h.from = static_cast<int>(from) + kMinBpm;
  for (std::size_t b = from; b <= to; ++b) h.s.push_back(numbers::roundToDecimals(bins[b], 1));
  return h;
}

std::optional<int> heartRateMax5s(Series s) {
  std::vector<DistancePoint> points;
  for (const DistancePoint& p : s) {
    if (inRange(p.hr)) points.push_back(p);
  }
  std::optional<double> best;
  double sum = 0;
  slidingWindows(
      points, 5, 2,
      [&](std::size_t start, std::size_t end) {
        std::size_t count = end - start + 1;
        if (count < 3) return;
        double mean = sum / static_cast<double>(count);
        if (!best || mean > *best) best = mean;
      },
      [&](std::size_t i) { sum += *points[i].hr; }, [&](std::size_t i) { sum -= *points[i].hr; });
  if (!best) return std::nullopt;
  return static_cast<int>(numbers::roundHalfUp(*best));
}

}  // namespace tarvolen::metrics
