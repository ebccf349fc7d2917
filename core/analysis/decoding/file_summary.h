#pragma once
// The activity figures a decoded file can supply, for creating activity rows
// from files.
#include <expected>
#include <optional>
#include <span>
#include <string>

#include "core/analysis/decoding/decoded_activity.h"

namespace tarvolen::decoding {

struct FileSummary {
  std::string startLocal;  // local wall time "YYYY-MM-DDTHH:MM:SS", no zone
  std::string sportType;  // a sportTypeOf name
  std::optional<double> distanceM;  // rounded to 0.1 m
  long long movingTimeS = 0;
  long long elapsedTimeS = 0;
  std::optional<double> elevationGainM;
  std::optional<double> avgHr;
  std::optional<double> maxHr;
  std::optional<double> avgCadence;
  std::optional<double> avgSpeedMps;  // unrounded distance ÷ movingTimeS
};

// Fails with "the file has no start time". The file's own local offset gives
// the local start; without one, `zoneOffsetS` (the computer's UTC offset at
// the start instant, which the caller knows and the core does not) is used.
// Totals of the file win over figures from samples. From samples: moving
// time adds steps of more than 0 and at most 10 s whose later sample is not
// slower than 0.5 m/s; heart rates above 30 and cadences above 0 count.
std::expected<FileSummary, std::string> summarizeActivityFile(const DecodedActivity& activity, long long zoneOffsetS);

// Metres climbed with a 2 m hysteresis: a rise of at least 2 m over the
// reference adds and becomes the reference; any descent moves the reference
// down. Empty when no sample has an altitude.
std::optional<double> elevationGainM(std::span<const ActivitySample> samples);

// Seconds in motion: see summarizeActivityFile.
double movingTimeS(std::span<const ActivitySample> samples);

}  // namespace tarvolen::decoding
