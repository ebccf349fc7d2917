#pragma once
// How a plan's build weeks are shared out over the phases of its recipe.
#include <vector>

#include "core/model/vocabulary/distance_classes.h"

namespace tarvolen::model::library {

// Weeks per recipe phase (in recipe order; 0 for a dropped phase) for
// `buildWeeks` build weeks:
// 1. optional phases are dropped in the drop order while the minimums of the
//    phases still in add up to more than the build weeks;
// 2. each phase in gets ⌊share ÷ total share × build weeks⌋;
// 3. the weeks left over go one at a time to the phases in, cycling in the
//    spare-week order;
// 4. a phase below its minimum takes weeks, one at a time, from the phase with
//    the largest surplus above its own minimum (the earlier on a tie).
std::vector<int> phaseWeeks(DistanceClass distance, int buildWeeks);

}  // namespace tarvolen::model::library
