#pragma once
// Long runs of focused blocks: fast finishes, race-pace blocks and the
// variants a week picks or the user chooses.
#include "core/model/workouts/session_day.h"

namespace tarvolen::model {

// The last round(min(target, cap, D − 8)) km in `zone` after an easy start; a
// plain easy long run when that is under 3 km.
BuiltSession fastFinish(const SessionDay& day, Zone zone, double targetKm);

// The long-run variant of a focused week whose phase is known: the user's
// choice, else the one the week calls for; none when the week calls for none.
MaybeSession longRunVariant(const SessionDay& day);

}  // namespace tarvolen::model
