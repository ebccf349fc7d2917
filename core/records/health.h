#pragma once
// One calendar day of health values. Every value may be missing (null), never 0.
#include <expected>
#include <optional>
#include <string>

#include "core/json_fwd.h"

namespace tarvolen::records {

struct HealthDay {
  std::string date;
  std::optional<double> restingHr;  // bpm
  std::optional<double> hrvNight;  // ms
  std::optional<double> hrvWeekly;  // ms
  std::optional<std::string> hrvStatus;  // the source's status word
  std::optional<double> hrvLow;  // baseline band, ms
  std::optional<double> hrvHigh;
  std::optional<double> sleepS;
  std::optional<double> sleepScore;
  std::optional<double> bodyBatteryMax;
  std::optional<double> bodyBatteryMin;
  std::optional<double> stressAvg;
};

Json toJson(const HealthDay& day);
std::expected<HealthDay, std::string> healthDayFromJson(const Json& json);

}  // namespace tarvolen::records
