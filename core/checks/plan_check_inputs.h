#pragma once
// What the plan checks look at besides the plan itself.
#include <map>
#include <optional>
#include <string>

#include "core/calendar/dates.h"

namespace tarvolen::checks {

// The key long-run distance when 3 hours at easy pace reach further.
inline constexpr double kKeyLongRunKm = 32;
inline constexpr double kDefaultJumpThreshold = 0.15;

struct PlanCheckInputs {
  calendar::Day today;
  // Week start (ISO) -> actual running km of that past week, rounded. Rules
  // that need it produce nothing without it.
  std::optional<std::map<std::string, double>> actualKm;
  // Week start (ISO) -> the longest run of that week in km: the longest actual
  // run for past weeks, the longest planned run (races left out) for this and
  // later weeks; weeks left out count as 0. Without it the long-run count of
  // the marathon goals is left out.
  std::optional<std::map<std::string, double>> longestRunKm;
  double keyLongRunKm = kKeyLongRunKm;
  double jumpThreshold = kDefaultJumpThreshold;
};

// The key long-run distance for a VDOT: 32 km, or the km of 3 hours at the
// middle easy pace rounded down to 0.5 km when that is shorter.
double keyLongRunKm(double vdot);

}  // namespace tarvolen::checks
