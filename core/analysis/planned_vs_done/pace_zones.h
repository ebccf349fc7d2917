#pragma once
// Time per pace zone: the zone boundaries of a VDOT, the seconds a run spent
// in each zone (from its file) and the seconds a workout plans in each.
#include <array>
#include <optional>
#include <span>
#include <string_view>

#include "core/analysis/decoding/distance_series.h"
#include "core/model/workout.h"
#include "core/model/workouts/zone_paces.h"

namespace tarvolen::planned_vs_done {

// The zones time is counted in, in this order.
inline constexpr std::array<model::Zone, 6> kPaceZones = {model::Zone::E, model::Zone::M, model::Zone::H,
                                                          model::Zone::T, model::Zone::I, model::Zone::R};
using PaceZoneSeconds = std::array<double, kPaceZones.size()>;  // in kPaceZones order

int paceZoneIndex(model::Zone zone);  // position in kPaceZones; -1 for other zones

// In running text: "easy", "marathon", "half-marathon", "threshold", "interval", "repetition".
std::string_view zoneRunningName(model::Zone zone);

struct ZoneBoundary {
  model::Zone zone = model::Zone::E;
  std::optional<double> slowS;  // s/km; none for the slowest zone
  double fastS = 0;  // 0 for the fastest zone
};

// One per pace zone, slowest middle pace first; each boundary halfway between
// the middles of neighbouring zones.
std::array<ZoneBoundary, kPaceZones.size()> zoneBoundaries(const model::ZonePaces& paces);

// The zone of a pace: the first boundary with pace ≤ slowS and pace > fastS,
// else the fastest.
model::Zone zoneOfPace(double pace, std::span<const ZoneBoundary> boundaries);

// Over the distance series: each step of at most 10 s adds to the zone of the
// pace over the trailing 10 s; windows under 5 s, without distance or slower
// than 720 s/km (walking and stops) count nowhere.
PaceZoneSeconds paceZoneSeconds(std::span<const decoding::DistancePoint> points,
                                std::span<const ZoneBoundary> boundaries);

// Over the workout's step timeline: each step's duration to its zone, `jog`
// as `E`; `hill` and `test` steps are not counted.
PaceZoneSeconds plannedZoneSeconds(const model::Workout& workout, const model::ZonePaces& paces);

}  // namespace tarvolen::planned_vs_done
