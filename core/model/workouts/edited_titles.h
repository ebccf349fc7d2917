#pragma once
// Titles of workouts the user has changed in the session editor, and the
// one-line text of a single step.
#include <string>

#include "core/model/workout.h"
#include "core/model/workouts/session_kinds.h"
#include "core/model/workouts/zone_paces.h"

namespace tarvolen::model {

// From the first repeat group holding a work step: "<name> <times>×<amount> @
// <zone>" (strides: "Easy <km> km + <times> strides"); else from the work
// steps outside `E`: "Long run <km> km (last <K> @ <zone>)", "<name>: <amount>
// all-out" for a test, "<name> <K> km @ <zone>"; else "<name> <km> km".
std::string editedWorkoutTitle(SessionKind kind, const Workout& workout, const ZonePaces& paces);

// "1.2 km threshold (4:05/km)", "1′ uphill, by effort", "30′ all-out".
std::string workoutStepText(const WorkoutStep& step, const ZonePaces& paces);

}  // namespace tarvolen::model
