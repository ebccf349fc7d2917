#pragma once
// Linear passes over a distance series shared by the metrics.
#include <cstddef>
#include <span>

#include "core/analysis/decoding/distance_series.h"

namespace tarvolen::metrics {

using decoding::DistancePoint;
using Series = std::span<const DistancePoint>;

// Every window [start, end] whose time span is at most `maxSpanS`, one per
// end point, with its start as early as that allows; `visit(start, end)` is
// called for each window whose span is at least `minSpanS`. `onEnter(i)` and
// `onLeave(i)` let the caller keep running sums as points enter and leave.
template <class Visit, class Enter, class Leave>
void slidingWindows(Series s, double maxSpanS, double minSpanS, Visit visit, Enter onEnter, Leave onLeave) {
  std::size_t start = 0;
  for (std::size_t end = 0; end < s.size(); ++end) {
    onEnter(end);
    while (s[end].t - s[start].t > maxSpanS) onLeave(start++);
    if (s[end].t - s[start].t >= minSpanS) visit(start, end);
  }
}

template <class Visit>
void slidingWindows(Series s, double maxSpanS, double minSpanS, Visit visit) {
  slidingWindows(s, maxSpanS, minSpanS, visit, [](std::size_t) {}, [](std::size_t) {});
}

}  // namespace tarvolen::metrics
