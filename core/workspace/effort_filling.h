#pragma once
// Efforts filled in for the activities the shell loads: Garmin's training load
// first, then heart rate with the athlete's maximum and resting rates.
#include <vector>

#include "core/analysis/load/activity.h"
#include "core/analysis/load/effort_fill.h"
#include "core/records/health.h"
#include "core/shell/startup_settings.h"

namespace tarvolen::workspace {

// The health days' resting rates above 25 bpm, sorted ascending, the one at
// index ⌊n ÷ 2⌋; 60 when there are none.
double restingHrForEffort(const std::vector<records::HealthDay>& days);

// The setting `hr_max`; 190 when it is empty or not a number.
double maxHrForEffort(const shell::Settings& settings);

std::vector<load::Activity> filledEfforts(std::vector<load::Activity> activities, const shell::Settings& settings,
                                          const std::vector<records::HealthDay>& days);

// Everything an activity's filled effort depends on besides the activity:
// two lists with the same inputs fill an activity both hold alike.
struct EffortInputs {
  double maxHr = 0;
  double restHr = 0;
  load::EffortFactors factors;
  bool operator==(const EffortInputs&) const = default;
};

EffortInputs effortInputs(const std::vector<load::Activity>& activities, const shell::Settings& settings,
                          const std::vector<records::HealthDay>& days);

// The activity with its effort filled in as filledEfforts fills it in a list
// with these inputs.
load::Activity filledEffort(load::Activity activity, const EffortInputs& inputs);

}  // namespace tarvolen::workspace
