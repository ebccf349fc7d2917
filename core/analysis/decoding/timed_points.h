#pragma once
// What GPX and TCX points share: the first timed point fixes the start, each
// point's time counts from it, and positions add up to a distance.
#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

#include "core/analysis/decoding/decoded_activity.h"
#include "core/analysis/decoding/track_distance.h"

namespace tarvolen::decoding {

class TimedPoints {
 public:
  // A new sample for a point with this time text (first non-blank run of
  // characters), or empty when the time does not parse: such a point is skipped.
  std::optional<ActivitySample> sampleAt(std::string_view timeText);
  // Adds the point's position when both coordinates are numbers.
  void addPosition(std::optional<double> lat, std::optional<double> lon);
  std::optional<double> distanceM() const { return track_.total(); }
  std::optional<Instant> start() const { return start_; }

 private:
  std::optional<Instant> start_;
  TrackDistance track_;
};

// Seconds from `start` to `time`, rounded (ties up).
long long roundedSeconds(Instant start, Instant time);

// The first run of non-blank characters.
std::string_view firstWord(std::string_view text);

// Room for the samples of a file whose first point took `pointBytes` of the
// `restBytes` from its start on: as many again as fit, but never more than a
// shortest timed point (about 40 bytes) allows, whatever the first one was.
inline std::size_t expectedPoints(std::size_t restBytes, std::size_t pointBytes) {
  constexpr std::size_t kShortestPoint = 40;
  return restBytes / (pointBytes > kShortestPoint ? pointBytes : kShortestPoint) + 1;
}

}  // namespace tarvolen::decoding
