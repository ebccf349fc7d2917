#pragma once
// Sessions built from a format table and the volume level's amount of work:
// threshold, intervals, repetitions and marathon pace of focused blocks, and
// hills, hill sprints, fartlek and progression runs everywhere.
#include "core/model/workouts/session_day.h"

namespace tarvolen::model {

// Hills, hill sprints, fartlek or progression.
SessionResult alwaysFormatSession(const SessionDay& day);

// Threshold, intervals, repetitions or marathon pace of a focused block with
// a phase, where the formats apply; none otherwise.
MaybeSession focusedFormatSession(const SessionDay& day);

}  // namespace tarvolen::model
