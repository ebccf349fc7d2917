#pragma once
// A fitness test the user ran: distance and time, optionally the heart rate of
// its last 20 minutes.
#include <expected>
#include <optional>
#include <string>

#include "core/json_fwd.h"

namespace tarvolen::records {

struct FitnessTest {
  std::string id;
  std::string date;
  double distanceM = 0;
  double durationS = 0;
  std::optional<double> avgHrLast20;  // beats per minute; omitted when absent
  std::optional<std::string> notes;  // omitted when absent
};

Json toJson(const FitnessTest& test);
std::expected<FitnessTest, std::string> fitnessTestFromJson(const Json& json);

}  // namespace tarvolen::records
