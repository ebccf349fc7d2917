#pragma once
// Cumulative distance along positions, and speeds filled from distances, for
// the text formats whose points carry positions rather than distances.
#include <optional>
#include <vector>

#include "core/analysis/decoding/decoded_activity.h"

namespace tarvolen::decoding {

// Great-circle distance in metres (haversine, mean earth radius 6,371,008.8 m).
double haversineM(double lat1, double lon1, double lat2, double lon2);

// The running total over the points with both coordinates.
class TrackDistance {
 public:
  // Adds the step from the previous point with coordinates.
  void add(double lat, double lon);
  // The total once any point with coordinates was seen, else empty.
  std::optional<double> total() const;

 private:
  std::optional<double> lat_;
  std::optional<double> lon_;
  double total_ = 0;
};

// For each sample without a speed: the distance difference ÷ the time
// difference between the samples two before and two after it (indices
// clamped to the list), when both have a distance and the time difference is
// above 0; never below 0. Other samples keep their speed.
void fillMissingSpeeds(std::vector<ActivitySample>& samples);

}  // namespace tarvolen::decoding
