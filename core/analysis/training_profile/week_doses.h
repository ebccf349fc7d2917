#pragma once
// The weekly doses that train each quality, read from a week's planned sessions.
#include <span>
#include <string>

#include "core/model/planned_session.h"
#include "core/model/workouts/zone_paces.h"

namespace tarvolen::profile {

struct WeekDoses {
  std::string weekStart;
  double vo2Min = 0;        // minutes in I, test and hill steps
  double repMin = 0;        // minutes in R steps
  double gymMin = 0;
  double thresholdMin = 0;  // minutes in T and H steps
  double mpMin = 0;         // minutes in M steps
  double longestMin = 0;    // the longest run that is not a race
  double runKm = 0;
  double rideKm = 0;
};

// Step minutes are the step durations at `vdot` (above 0); only runs with a
// workout contribute them.
WeekDoses weekDoses(const std::string& weekStart, std::span<const model::PlannedSession> sessions, double vdot);
// The same with the zone paces of that VDOT already worked out (a season's
// weeks share them).
WeekDoses weekDoses(const std::string& weekStart, std::span<const model::PlannedSession> sessions,
                    const model::ZonePaces& paces);

}  // namespace tarvolen::profile
