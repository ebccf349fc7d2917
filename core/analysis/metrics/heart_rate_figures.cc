#include "core/analysis/metrics/heart_rate_figures.h"

#include <algorithm>
#include <array>

#include "core/numbers/rounding.h"

namespace tarvolen::metrics {

namespace {

constexpr int kMinBpm = 40;
constexpr int kMaxBpm = 230;
constexpr double kMaxBinStepS = 5;

// NaN (no heart rate) is out of range too.
bool inRange(double hr) { return hr >= kMinBpm && hr <= kMaxBpm; }

}  // namespace

std::optional<HeartRateHistogram> heartRateHistogram(Series s) {
  std::array<double, kMaxBpm - kMinBpm + 1> bins{};
  std::array<bool, kMaxBpm - kMinBpm + 1> seen{};
  // Heart rates mostly repeat from one point to the next: while they do, the
  // bin's sum is kept in a local (the same additions in the same order) and
  // the bpm is not rounded again.
  double runHr = 0;
  std::size_t runBin = 0;
  double runSum = 0;
  bool inRun = false;
  for (std::size_t i = 0; i + 1 < s.size(); ++i) {
    const double hr = s[i].hr;
    if (!inRange(hr)) continue;
    if (!inRun || hr != runHr) {
      if (inRun) bins[runBin] = runSum;
      runHr = hr;
      runBin = static_cast<std::size_t>(numbers::roundHalfUp(hr)) - kMinBpm;
      runSum = bins[runBin];
      seen[runBin] = true;
      inRun = true;
    }
    runSum += std::min(kMaxBinStepS, s[i + 1].t - s[i].t);
  }
  if (inRun) bins[runBin] = runSum;
  auto first = std::find(seen.begin(), seen.end(), true);
  if (first == seen.end()) return std::nullopt;
  auto last = std::find(seen.rbegin(), seen.rend(), true);
  std::size_t from = static_cast<std::size_t>(first - seen.begin());
  std::size_t to = seen.size() - 1 - static_cast<std::size_t>(last - seen.rbegin());
  HeartRateHistogram h;
  h.from = static_cast<int>(from) + kMinBpm;
  h.s.reserve(to - from + 1);
  for (std::size_t b = from; b <= to; ++b) h.s.push_back(numbers::roundToDecimals(bins[b], 1));
  return h;
}

std::optional<int> heartRateMax5s(Series s) {
  // A window over the points with a heart rate in range only: its start is
  // always such a point, the others are stepped over.
  constexpr double kMaxSpanS = 5;
  constexpr double kMinSpanS = 2;
  constexpr std::size_t kMinPoints = 3;
  std::optional<double> best;
  double sum = 0;
  std::size_t count = 0;
  std::size_t start = 0;
  for (std::size_t end = 0; end < s.size(); ++end) {
    if (!inRange(s[end].hr)) continue;
    sum += s[end].hr;
    ++count;
    while (true) {
      while (!inRange(s[start].hr)) ++start;
      if (s[end].t - s[start].t <= kMaxSpanS) break;
      sum -= s[start].hr;
      --count;
      ++start;
    }
    if (s[end].t - s[start].t < kMinSpanS || count < kMinPoints) continue;
    double mean = sum / static_cast<double>(count);
    if (!best || mean > *best) best = mean;
  }
  if (!best) return std::nullopt;
  return static_cast<int>(numbers::roundHalfUp(*best));
}

}  // namespace tarvolen::metrics
