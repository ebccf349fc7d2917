#pragma once
// Kilometre splits and the run chart's trace, from a run's distance series.
#include <optional>
#include <span>
#include <vector>

#include "core/analysis/decoding/distance_series.h"

namespace tarvolen::planned_vs_done {

struct Split {
  int index = 0;  // from 1
  double distanceM = 0;  // 1000, or the rounded rest of the last split
  double timeS = 0;  // rounded
  std::optional<double> paceSPerKm;
  std::optional<double> avgHr;  // rounded
  double elevGainM = 0;  // rounded
};

// One split per full kilometre (steps over 10 s are pauses and add no time),
// and a last one when at least 200 m remain. The climb's reference carries
// over from split to split.
std::vector<Split> kmSplits(std::span<const decoding::DistancePoint> points);

struct TracePoint {
  double km = 0;
  double t = 0;
  std::optional<double> pace;  // s/km; none when stopped
  std::optional<double> hr;
};

// The first point at or after every 10 s and always the last, each with the
// pace over the trailing 30 s (none under 10 s of window, without distance or
// slower than 720 s/km).
std::vector<TracePoint> runTrace(std::span<const decoding::DistancePoint> points);

}  // namespace tarvolen::planned_vs_done
