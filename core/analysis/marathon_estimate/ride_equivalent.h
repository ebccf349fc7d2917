#pragma once
// The cycling credit of the marathon figures: how many running km a ride is
// worth for aerobic volume.
#include "core/analysis/load/activity.h"

namespace tarvolen::marathon {

// 0 for anything but a ride, an excluded activity, or no distance or moving
// time. A commute counts km ÷ 6; other rides (indoor ones too) km ÷ r with
// r = 3 up to 25 km/h, 2 from 30 km/h and falling linearly between.
double rideEquivalentKm(const load::Activity& activity);

}  // namespace tarvolen::marathon
