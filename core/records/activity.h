#pragma once
// One training activity from any source. Its JSON keys are the store's snake_case
// names (activity_json.h), its members the camelCase of every record.
// Distances in metres, times in seconds, speeds in m/s, heart rates in bpm;
// a missing measurement is empty, never 0.
#include <optional>
#include <string>
#include <vector>

namespace tarvolen::records {

struct ActivityRow {
  std::string id;  // source-prefixed: "garmin:…", "strava:…", "file:…"
  std::string startLocal;
  std::string sportType;
  std::string name;
  std::optional<double> distanceM;
  std::optional<double> movingTimeS;
  std::optional<double> elapsedTimeS;
  std::optional<double> elevationGainM;
  std::optional<double> avgSpeedMps;
  std::optional<double> maxSpeedMps;
  std::optional<double> avgCadence;
  std::optional<double> relativeEffort;
  std::optional<double> calories;
  bool isCommute = false;
  bool isTrainer = false;
  std::optional<std::vector<std::string>> tags;  // written as null when absent
  std::optional<double> trainingLoad;  // omitted when absent, as are the rest
  std::optional<double> avgHr;
  std::optional<double> maxHr;
  std::optional<std::vector<double>> hrZonesS;  // seconds per heart-rate zone
  std::optional<std::string> source;
};

}  // namespace tarvolen::records
