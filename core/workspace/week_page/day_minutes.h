#pragma once
// "Running minutes per day, by what they train": a stacked column per day.
#include <span>

#include "core/calendar/dates.h"
#include "core/json_fwd.h"
#include "core/model/planned_session.h"
#include "core/model/workouts/zone_paces.h"

namespace tarvolen::week_page {

// {"days": [7 × {"date", "label" ("Mon"), "groups": {"speed", "threshold",
// "marathon", "endurance"}, "race" (minutes or null), "total", "totalText",
// "tooltip": [lines], "mainSessionId" (or null)}], "scaleMax"}: minutes to
// 0.1; the total counts runs and races; the scale is max(45, the largest day)
// × 1.15; the main session is the day's longest that is not a commute.
Json dayMinutesJson(calendar::Day weekStart, std::span<const model::PlannedSession> sessions,
                    const model::ZonePaces& paces);

}  // namespace tarvolen::week_page
