#pragma once
// Sessions shaped by the focus distance of the block (5K, 10K, half, marathon).
#include "core/model/workouts/session_day.h"

namespace tarvolen::model {

// The distance-specific session of a focused block; none for a kind that has
// none (it then takes the plain session).
MaybeSession distanceSession(const SessionDay& day);

// `km` in `zone` as one continuous run in the wrapper: target × 0.75 in a
// lighter week, at most the zone's cap and D − 3, at least `minKm`, rounded to
// 0.5 km. Title "<name> <km> km @ <zone>".
BuiltSession continuousRun(const SessionDay& day, Zone zone, double targetKm, double minKm);

}  // namespace tarvolen::model
