#pragma once
// "Key sessions": the week's runs with steps that are not easy runs.
#include <span>
#include <string>

#include "core/json_fwd.h"
#include "core/model/planned_session.h"
#include "core/model/workouts/zone_paces.h"

namespace tarvolen::week_page {

// The steps as step texts joined by " → ", a repeat group as
// "<n>× (<step> + <step>)".
std::string workoutStepsText(const model::Workout& workout, const model::ZonePaces& paces);

// [{"sessionId", "weekday" ("Tue"), "title", "steps"}] in week order.
Json keySessionsJson(std::span<const model::PlannedSession> sessions, const model::ZonePaces& paces);

}  // namespace tarvolen::week_page
