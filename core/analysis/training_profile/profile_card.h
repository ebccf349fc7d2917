#pragma once
// The texts of the "Training profile" card around a computed profile.
#include <optional>

#include "core/analysis/fitness/goals.h"
#include "core/analysis/training_profile/training_profile.h"
#include "core/json.h"

namespace tarvolen::profile {

struct ProfileCardInput {
  const TrainingProfile* profile = nullptr;  // null without a goal
  std::optional<fitness::GoalTarget> goal;
  int windowDays = 91;
  int pending = 0;  // activity files still to analyse
  bool garminFiles = false;  // analysed runs came from Garmin
};

// {"empty": true, "title", "text"} without a goal; else {"empty": false,
// "title", "insight", "subtitle", "banner", "windows", "rows", "footer", "credit"}.
Json profileCard(const ProfileCardInput& input);

}  // namespace tarvolen::profile
