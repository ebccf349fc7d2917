#pragma once
// The data rows of a Strava export's activities.csv.
#include <expected>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/analysis/decoding/decoded_activity.h"

namespace tarvolen::importing {

struct StravaRow {
  std::string activityId;
  std::optional<decoding::Instant> start;
  std::string name;  // "Activity" when empty
  std::string sportType;  // white space and "-" removed; "Workout" when empty
  std::optional<double> elapsedS;
  std::optional<double> movingS;
  std::optional<double> distanceM;  // the last "distance" column, only when there are two or more
  std::optional<double> elevationGainM;
  std::optional<double> avgHr;
  std::optional<double> maxHr;  // first non-blank "max heart rate"
  std::optional<double> avgSpeedMps;
  std::optional<double> avgCadence;
  std::optional<double> calories;
  std::optional<double> relativeEffort;  // first non-blank "relative effort"
  bool commute = false;  // any "commute" column true
  std::optional<std::string> filename;
};

// The rows of the CSV text, those with a blank activity id left out. Fails
// when the header lacks "activity id", "activity date" or "activity type".
std::expected<std::vector<StravaRow>, std::string> readStravaRows(std::string_view csv);

// Trimmed, "," removed, read as a decimal number; empty for anything else.
std::optional<double> numberCell(std::string_view cell);

// "true", "1", "1.0" or "yes" after trimming, any case.
bool trueCell(std::string_view cell);

}  // namespace tarvolen::importing
