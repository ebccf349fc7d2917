#pragma once
// Minutes of a workout per zone group, and the one-line summary of its quality.
#include <array>
#include <string>

#include "core/model/workout.h"
#include "core/model/workouts/zone_paces.h"

namespace tarvolen::model {

// Minutes per group, indexed by ZoneGroup (speed, threshold, marathon, endurance).
std::array<double, 4> zoneGroupMinutes(const Workout& workout, const ZonePaces& paces);

// "12′ VO2max & speed · 20′ threshold": speed, threshold and race-pace groups of
// at least one minute, in that order, each as its rounded minutes; "all easy"
// when there are none.
std::string qualitySummary(const Workout& workout, const ZonePaces& paces);

}  // namespace tarvolen::model
