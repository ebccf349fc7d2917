#pragma once
// One training activity from any source, with the store's snake_case keys.
// Distances in metres, times in seconds, speeds in m/s, heart rates in bpm;
// a missing measurement is empty, never 0. The JSON mapping is in activity_json.h.
#include <optional>
#include <string>
#include <vector>

namespace tarvolen::records {

struct ActivityRow {
  std::string id;  // source-prefixed: "garmin:…", "strava:…", "file:…"
  std::string start_local;
  std::string sport_type;
  std::string name;
  std::optional<double> distance_m;
  std::optional<double> moving_time_s;
  std::optional<double> elapsed_time_s;
  std::optional<double> elevation_gain_m;
  std::optional<double> avg_speed_mps;
  std::optional<double> max_speed_mps;
  std::optional<double> avg_cadence;
  std::optional<double> relative_effort;
  std::optional<double> calories;
  bool is_commute = false;
  bool is_trainer = false;
  std::optional<std::vector<std::string>> tags;  // written as null when absent
  std::optional<double> training_load;  // omitted when absent, as are the rest
  std::optional<double> avg_hr;
  std::optional<double> max_hr;
  std::optional<std::vector<double>> hr_zones_s;  // seconds per heart-rate zone
  std::optional<std::string> source;
};

}  // namespace tarvolen::records
