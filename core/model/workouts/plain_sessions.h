#pragma once
// The plain sessions: what every run kind gets without a focus-specific rule.
#include "core/model/workouts/session_day.h"

namespace tarvolen::model {

SessionResult plainSession(const SessionDay& day);

// A long run all at easy pace: "Long run <D> km".
BuiltSession easyLongRun(const SessionDay& day);

// A long run whose last `finishKm` (a whole number of km) run in `zone` after
// an easy start: "Long run <D> km (last <f> @ <zone>)".
BuiltSession finishLongRun(const SessionDay& day, Zone zone, double finishKm);

}  // namespace tarvolen::model
