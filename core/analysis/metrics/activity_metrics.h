#pragma once
// The figures kept per run so that its file is read once: best efforts over
// standard distances and durations, steadiness, heart-rate decoupling, pace
// fade, the heart-rate distribution, the highest 5-second heart rate and the
// best 30 minutes. All come from the distance series of the run's samples.
#include <optional>
#include <vector>

#include "core/analysis/decoding/decoded_activity.h"

namespace tarvolen::metrics {

// The version of the figures below; stored records of another version are
// recomputed.
inline constexpr int kMetricsVersion = 2;

struct BestDistance {
  double distanceM = 0;  // 1000, 3000, 5000, 10000 or 21097.5
  double timeS = 0;  // not rounded
};

struct BestDuration {
  double durationS = 0;  // 180, 720, 1200, 1800 or 3600
  double distanceM = 0;  // not rounded
  std::optional<double> avgHr;  // mean of the window's heart rates, not rounded
};

struct HeartRateHistogram {
  int from = 0;  // lowest whole bpm present
  std::vector<double> s;  // seconds at bpm from + k, 0.1 s
};

struct Best30 {
  double startS = 0;  // after the first point, rounded
  double distanceM = 0;  // rounded
  std::optional<double> hrLast20;  // mean of its last 20 minutes, 0.1 bpm
};

struct ActivityMetrics {
  int version = kMetricsVersion;
  double durationS = 0;
  double distanceM = 0;
  std::vector<BestDistance> bestDistances;
  std::vector<BestDuration> bestDurations;
  std::optional<double> decouplingPct;
  bool steady = false;
  std::optional<double> fadePct;
  std::optional<HeartRateHistogram> hrHist;
  std::optional<int> hrMax5s;
  std::optional<Best30> best30;
};

// Never fails: an empty or short file gives empty lists and nulls.
ActivityMetrics computeActivityMetrics(const decoding::DecodedActivity& activity);

}  // namespace tarvolen::metrics
