#pragma once
// The workout profile chart of a planned session as data: one bar per step of
// its timeline (width its time or distance, height its speed range), the
// vertical scale, the labels of the key steps and each step's tooltip.
#include <optional>

#include "core/json.h"
#include "core/model/planned_session.h"
#include "core/model/workouts/zone_paces.h"

namespace tarvolen::planned_vs_done {

enum class ProfileAxis { Time, Distance };

// Null for a session without a workout. Bars are laid out in minutes on the
// time axis and in km on the distance axis; speeds are in m/s (1000 ÷ pace).
// With an LTHR each tooltip carries the step's heart-rate guide.
Json workoutProfile(const model::PlannedSession& session, const model::ZonePaces& paces, ProfileAxis axis,
                    std::optional<double> lthr);

}  // namespace tarvolen::planned_vs_done
