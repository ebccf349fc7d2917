#pragma once
// The messages of a FIT file that activity decoding uses, with profile scales
// and offsets applied (metres, seconds, m/s, bpm, watts) and the components
// that fill enhanced speed, enhanced altitude, compressed speed and distance
// and heart-rate event times expanded. Date-times stay FIT seconds (since
// 1989-12-31T00:00:00Z); see fit_time.h for which of them are instants.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "core/analysis/decoding/decoded_activity.h"

namespace tarvolen::decoding::fit {

// Record messages are read straight into samples. Until decodeFit counts
// times from the first record, a sample's `t` is the record's own FIT time,
// or kNoFitTime when it has none; its values are finite or empty already.
inline constexpr long long kNoFitTime = -1;

struct LapMessage {
  std::optional<std::uint32_t> startTime;
  std::optional<double> totalDistanceM;
  std::optional<double> totalTimerS;
  std::optional<double> avgHeartRate;
  std::optional<double> avgSpeedMps;
  std::optional<double> enhancedAvgSpeedMps;
};

struct SessionMessage {
  std::optional<std::uint8_t> sport;  // the profile's sport number
  std::optional<double> totalDistanceM;
  std::optional<double> totalTimerS;
  std::optional<double> totalElapsedS;
  std::optional<double> totalAscentM;
  std::optional<double> avgHeartRate;
  std::optional<double> maxHeartRate;
  std::optional<double> avgCadence;  // also the average running cadence: one field
};

struct ActivityMessage {
  std::optional<std::uint32_t> timestamp;
  std::optional<std::uint32_t> localTimestamp;  // local wall time as FIT seconds
};

// One heart-rate message: beats per minute at device event times.
struct HeartRateMessage {
  std::optional<std::uint32_t> timestamp;
  double fractionalS = 0;  // fraction of a second added to `timestamp`
  std::vector<std::uint32_t> eventTimes;  // device event clock, 1/1024 s, accumulated
  std::vector<double> bpm;  // filtered heart rate per event
};

struct FitMessages {
  std::vector<ActivitySample> records;
  std::vector<LapMessage> laps;
  std::optional<SessionMessage> firstSession;
  std::optional<ActivityMessage> firstActivity;
  std::vector<HeartRateMessage> heartRates;
  // What stopped the read, if anything; everything read before it is kept.
  std::vector<std::string> errors;
};

// Header check: the first byte (header size) is 12 or 14, the stream holds
// at least that many bytes plus 2, and bytes 8-11 read ".FIT".
bool isFitFile(std::span<const std::uint8_t> bytes);

// Reads every message of the file and of any files chained after it. The file
// CRC is not checked. Memory grows with the messages actually present, never
// with sizes the file declares.
FitMessages readFitMessages(std::span<const std::uint8_t> bytes);

}  // namespace tarvolen::decoding::fit
