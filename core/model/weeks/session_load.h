#pragma once
// The planned load of a session: its minutes at the load model's per-minute rates.
#include "core/model/planned_session.h"
#include "core/model/weeks/week_context.h"

namespace tarvolen::model {

// Gym and rides at their rates, a race at the marathon rate × 1.15, a run with
// a workout step by step at each zone's rate, any other run at the easy rate;
// rounded to a whole number.
long long sessionLoad(const PlannedSession& session, const WeekContext& context);

}  // namespace tarvolen::model
