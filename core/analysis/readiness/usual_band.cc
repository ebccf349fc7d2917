/*
 * Computes per-entry bands of usual values and trailing 7-day means over series aligned with the
 * recorded health days. Each result has one entry per input entry at the same index. A band looks
 * only at earlier entries, and a mean looks at the entry and the six before it.
 */
#include "core/analysis/readiness/usual_band.h"

#include <algorithm>
#include <cmath>

#include "core/numbers/rounding.h"

namespace tarvolen::readiness {

namespace {
constexpr std::size_t kBandWindow = 30;
constexpr int kBandMinValues = 10;
constexpr double kBandFactor = 1.5;
constexpr double kMinDeviation = 0.5;
constexpr std::size_t kMeanWindow = 7;
}  // namespace

std::vector<Band> usualBand(std::span<const std::optional<double>> series) {
  std::vector<Band> out(series.size());
  for (std::size_t i = 0; i < series.size(); ++i) {
    std::size_t from = i >= kBandWindow ? i - kBandWindow : 0;
    double sum = 0;
    int n = 0;
    for (std::size_t j = from; j < i; ++j)
      if (series[j]) sum += *series[j], ++n;
    // An entry gets no band when fewer than 10 values lie in the 30 earlier entries. An entry's
    // own value never counts toward its band.
    if (n < kBandMinValues) continue;
    double mean = sum / n, squares = 0;
    for (std::size_t j = from; j < i; ++j)
      if (series[j]) squares += (*series[j] - mean) * (*series[j] - mean);
    // The 0.5 floor keeps a flat history from giving a zero-width band: ten values of 50 give 50 ±
    // 0.75 before rounding.
    double half = kBandFactor * std::max(std::sqrt(squares / n), kMinDeviation);
    out[i] = {numbers::roundToDecimals(mean - half, 1), numbers::roundToDecimals(mean + half, 1)};
  }
  return out;
}

std::vector<Band> garminHrvBand(std::span<const records::HealthDay> days) {
  std::vector<Band> out;
  out.reserve(days.size());
  Band held;
  for (const records::HealthDay& d : days) {
    // A day lacking either bound keeps the last full pair.
    if (d.hrvLow && d.hrvHigh) held = {d.hrvLow, d.hrvHigh};
    out.push_back(held);
  }
  return out;
}

Series sevenDayMean(std::span<const std::optional<double>> series) {
  Series out(series.size());
  for (std::size_t i = 0; i < series.size(); ++i) {
    double sum = 0;
    int n = 0;
    // The window start stops at 0, so the first six entries average fewer than seven values.
    for (std::size_t j = i + 1 >= kMeanWindow ? i + 1 - kMeanWindow : 0; j <= i; ++j)
      if (series[j]) sum += *series[j], ++n;
    if (n) out[i] = numbers::roundToDecimals(sum / n, 2);
  }
  return out;
}

}  // namespace tarvolen::readiness
