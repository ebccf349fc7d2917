#pragma once
// The walk that picks the distance series out of a file's samples, for
// callers that keep the points in their own form.
#include <span>

#include "core/analysis/decoding/decoded_activity.h"

namespace tarvolen::decoding {

// Samples without a distance are skipped; a sample joins when none has yet,
// or when it is later than the last that joined and not shorter.
// `join(sample, t)` is called for each that joins, in order, `t` its time.
template <class Join>
void walkDistanceSeries(std::span<const ActivitySample> samples, Join join) {
  bool any = false;
  double lastT = 0;
  double lastD = 0;
  for (const ActivitySample& s : samples) {
    if (!s.distanceM) continue;
    double t = static_cast<double>(s.t);
    if (any && (t <= lastT || *s.distanceM < lastD)) continue;
    any = true;
    lastT = t;
    lastD = *s.distanceM;
    join(s, t);
  }
}

}  // namespace tarvolen::decoding
