#pragma once
// A workout's JSON mapping: `{"steps": [...]}` with plain steps and repeat
// groups (`{"kind": "repeat", "times": n, "steps": [...]}`).
#include <expected>
#include <string>

#include "core/json_fwd.h"
#include "core/model/workout.h"

namespace tarvolen::model {

Json toJson(const WorkoutStep& step);
Json toJson(const Workout& workout);

// Amounts must be non-negative numbers and are kept as whole metres or seconds
// (rounded); a step carries exactly one of them.
std::expected<WorkoutStep, std::string> workoutStepFromJson(const Json& json);
std::expected<Workout, std::string> workoutFromJson(const Json& json);

}  // namespace tarvolen::model
