/*
 * Cuts a run's distance series into kilometre splits and samples it into chart trace points.
 * kmSplits walks the points once, gathering time, heart rate and climb into SplitSums, and closes
 * a split whenever the distance passes the next whole kilometre. runTrace keeps a trailing 30 s
 * window so that each sampled point gets its recent pace.
 */
#include "core/analysis/planned_vs_done/splits_trace.h"

#include "core/analysis/decoding/climb_counter.h"
#include "core/numbers/rounding.h"

namespace tarvolen::planned_vs_done {

namespace {

constexpr double kSplitM = 1000;
constexpr double kMaxStepS = 10;
constexpr double kMinLastSplitM = 200;
constexpr double kTraceEveryS = 10;
constexpr double kTraceWindowS = 30;
constexpr double kMinTraceWindowS = 10;
constexpr double kSlowestPace = 720;

// What one split gathers until it closes.
struct SplitSums {
  double timeS = 0;
  double hrSum = 0;
  int hrCount = 0;
  double gainAtStart = 0;

  Split close(int index, double distanceM, double gainNow) const {
    Split s;
    s.index = index;
    s.distanceM = distanceM;
    s.timeS = numbers::roundHalfUp(timeS);
    // Pace uses the unrounded time. For example, 300.4 s over 1000 m gives 300.4 s/km while timeS
    // is written as 300.
    if (timeS > 0 && distanceM > 0) s.paceSPerKm = timeS / distanceM * 1000;
    if (hrCount > 0) s.avgHr = numbers::roundHalfUp(hrSum / hrCount);
    // The climb is the counter's gain now minus its gain when this split opened.
    s.elevGainM = numbers::roundHalfUp(gainNow - gainAtStart);
    return s;
  }
};

}  // namespace

std::vector<Split> kmSplits(std::span<const decoding::DistancePoint> points) {
  std::vector<Split> splits;
  decoding::ClimbCounter climb;
  SplitSums sums;
  bool walked = false;
  for (std::size_t i = 0; i < points.size(); ++i) {
    const decoding::DistancePoint& p = points[i];
    if (i > 0) {
      // Set once a second point exists. With zero or one point no last split is made, and
      // points.back() is never read on an empty series.
      walked = true;
      double step = p.t - points[i - 1].t;
      // A step over 10 s adds no time, but its heart rate still counts toward the average.
      if (step <= kMaxStepS) sums.timeS += step;
      if (p.hr) {
        sums.hrSum += *p.hr;
        ++sums.hrCount;
      }
    }
    if (p.alt) climb.add(*p.alt);
    int closed = static_cast<int>(splits.size());
    // At most one split closes per point, at the next multiple of 1000 m.
    if (p.d >= (closed + 1) * kSplitM) {
      splits.push_back(sums.close(closed + 1, kSplitM, climb.gain));
      // The next split starts with fresh sums and the current climb gain as its reference.
      sums = SplitSums{.gainAtStart = climb.gain};
    }
  }
  if (walked) {
    // For example, a last distance of 5230 m after 5 splits leaves 230 m, which makes a sixth
    // split of 230 m. A last distance of 5150 m leaves 150 m and adds nothing.
    double rest = points.back().d - static_cast<double>(splits.size()) * kSplitM;
    if (rest >= kMinLastSplitM)
      splits.push_back(sums.close(static_cast<int>(splits.size()) + 1, numbers::roundHalfUp(rest), climb.gain));
  }
  return splits;
}

std::vector<TracePoint> runTrace(std::span<const decoding::DistancePoint> points) {
  std::vector<TracePoint> trace;
  std::size_t start = 0;
  std::optional<double> next;
  for (std::size_t i = 0; i < points.size(); ++i) {
    const decoding::DistancePoint& p = points[i];
    bool last = i + 1 == points.size();
    // Points before the next 10 s mark are skipped, except the last point.
    if (next && p.t < *next && !last) continue;
    while (p.t - points[start].t > kTraceWindowS) ++start;
    double y = p.t - points[start].t;
    double h = p.d - points[start].d;
    TracePoint tp{.km = p.d / 1000, .t = p.t, .pace = std::nullopt, .hr = p.hr};
    // For example, 30 s over 100 m gives 300 s/km. Early points with under 10 s of window get no
    // pace.
    if (y >= kMinTraceWindowS && h > 0 && y / h * 1000 <= kSlowestPace) tp.pace = y / h * 1000;
    trace.push_back(tp);
    next = p.t + kTraceEveryS;
  }
  return trace;
}

}  // namespace tarvolen::planned_vs_done
