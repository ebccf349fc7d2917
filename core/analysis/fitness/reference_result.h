#pragma once
// The reference result the paces start from: the race or time the user set in
// the settings, or a cautious starting estimate (a 25:00 5K) until they do.
#include <map>
#include <string>

namespace tarvolen::fitness {

struct ReferenceResult {
  std::string date;  // YYYY-MM-DD
  double distanceM = 0;
  double timeS = 0;  // not a number when the setting holds no number
  std::string label;
  bool placeholder = false;  // true for the starting estimate
};

using Settings = std::map<std::string, std::string, std::less<>>;

// From `ref_time_s`, `ref_distance` ("5K", "10K", "Half", "Marathon"; 5K when
// missing or unknown) and `ref_date` (2000-01-01 when missing). An empty or
// missing `ref_time_s` gives the starting estimate.
ReferenceResult referenceResult(const Settings& settings);

}  // namespace tarvolen::fitness
