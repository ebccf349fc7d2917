#pragma once
// Deleting a race also deletes the race goals that target it, so the change
// that deletes it carries them and undoing it saves them again.
#include <expected>
#include <string>

#include "core/json.h"
#include "core/model/history/plan_change.h"

namespace tarvolen::history {

// A "race" change from the race to null whose `goals` are the plan's goals of
// kind `race` with this `raceId`. Fails when the plan has no such race.
std::expected<PlanChange, std::string> raceDeletion(const Json& plan, const std::string& raceId);

}  // namespace tarvolen::history
