#pragma once
// One activity file turned into samples, whatever its format (FIT, GPX, TCX).
// Distances in metres, times in seconds, speeds in m/s, heart rates in bpm,
// power in watts; a value the file does not give (or gives as a non-finite
// number) is empty, never 0.
#include <cmath>
#include <optional>
#include <string>
#include <vector>

namespace tarvolen::decoding {

// An instant as seconds since 1970-01-01T00:00:00Z (fractions kept: GPX and
// TCX times may carry milliseconds).
using Instant = double;

struct ActivitySample {
  long long t = 0;  // seconds since the activity's start, rounded
  std::optional<double> distanceM;  // cumulative
  std::optional<double> speedMps;
  std::optional<double> hr;
  std::optional<double> altitudeM;
  std::optional<double> cadence;  // per minute, as the file gives it
  std::optional<double> power;
};

struct ActivityLap {
  long long startT = 0;  // seconds since the activity's start; 0 when unknown
  double distanceM = 0;  // 0 when missing
  double timerS = 0;  // 0 when missing
  std::optional<double> avgHr;
  std::optional<double> avgSpeedMps;
};

// The totals of a FIT file's first session.
struct ActivityTotals {
  std::optional<double> distanceM;
  std::optional<double> timerS;
  std::optional<double> elapsedS;
  std::optional<double> ascentM;
  std::optional<double> avgHr;
  std::optional<double> maxHr;
  std::optional<double> avgCadence;
};

struct DecodedActivity {
  std::optional<std::string> sport;  // as the file names it
  std::optional<Instant> start;  // FIT: first record; GPX/TCX: first timed point
  std::vector<ActivitySample> records;  // in file order
  std::vector<ActivityLap> laps;  // always empty for GPX
  std::optional<long long> localOffsetS;  // seconds to add to UTC for local wall time; FIT only
  std::optional<ActivityTotals> totals;  // FIT only
  // What the reader reported while reading (FIT only: the fault that ended the
  // read early, the samples before it kept); empty for a clean file.
  std::vector<std::string> messages;
};

// A value read from a file, kept only when it is a finite number.
inline std::optional<double> finiteOrNone(double value) {
  if (!std::isfinite(value)) return std::nullopt;
  return value;
}

}  // namespace tarvolen::decoding
