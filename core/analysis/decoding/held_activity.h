#pragma once
// A decoded activity file kept between calls (the workspace keeps the runs the
// user opened), so that the analyses of one run read its samples in place
// instead of receiving them again with every call.
#include <functional>
#include <string_view>
#include <utility>
#include <vector>

#include "core/analysis/decoding/decoded_activity.h"
#include "core/analysis/decoding/distance_series.h"

namespace tarvolen::decoding {

struct HeldActivity {
  DecodedActivity file;
  std::vector<DistancePoint> series;  // distanceSeries(file.records), built once
};

// A decoded file ready for the analyses: its distance series built once.
inline HeldActivity holdActivity(DecodedActivity file) {
  HeldActivity held;
  held.series = distanceSeries(file.records);
  held.file = std::move(file);
  return held;
}

// The file held for an activity id; null when none is held under it. The
// pointer stays valid until the next call that opens a file.
using HeldActivityLookup = std::function<const HeldActivity*(std::string_view activityId)>;

}  // namespace tarvolen::decoding
