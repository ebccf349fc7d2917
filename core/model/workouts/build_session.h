#pragma once
// The one entry point that turns a session kind and the facts of its day and
// week into a workout, a title and maybe a note.
#include "core/model/workouts/session_day.h"

namespace tarvolen::model {

// Every run kind but `race`. Hills, hill sprints, fartlek and progression take
// their format sessions; a focused block with a phase takes its formats and
// long-run variants where they apply; a focused block its distance-specific
// sessions; everything else the plain sessions. Fails with "buildSession:
// '<type>' is not a run session" for race, gym, ride and commute, and with
// "buildSession: '<type>' needs a VDOT" when a pace-based step has no VDOT.
SessionResult buildSession(SessionKind kind, const SessionOptions& options);

// The error for a type that is no run session built from steps.
std::string notARunSessionError(std::string_view type);

}  // namespace tarvolen::model
