#pragma once
// The periods the recovery charts can show and which of them is offered.
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/records/health.h"

namespace tarvolen::readiness {

struct HealthPeriod {
  std::string_view id;  // "1M", "3M", "6M", "12M", "24M"
  int days = 0;
};

inline constexpr HealthPeriod kHealthPeriods[] = {{"1M", 30}, {"3M", 91}, {"6M", 182}, {"12M", 365}, {"24M", 730}};

std::optional<HealthPeriod> healthPeriodFromId(std::string_view id);

struct PeriodChoices {
  std::vector<HealthPeriod> offered;
  HealthPeriod chosen;
};

// The first two periods always, any other whose days are at most the span of
// recorded days (`date` minus the first day's date) + 14. The stored choice
// when offered, else the second period.
PeriodChoices periodChoices(std::span<const records::HealthDay> days, const std::string& date,
                            std::optional<std::string_view> stored);

}  // namespace tarvolen::readiness
