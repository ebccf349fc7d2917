/*
 * Sorts paces into pace zones. Boundaries sit midway between the middle paces of neighbouring
 * zones. A recorded distance series is measured over sliding windows, and each gap between samples
 * is credited to the zone of its window's pace. A workout's step timeline is summed per zone too,
 * so done and planned arrays line up index by index through paceZoneIndex.
 */
#include "core/analysis/planned_vs_done/pace_zones.h"

#include <algorithm>

#include "core/model/workouts/workout_amounts.h"

namespace tarvolen::planned_vs_done {

namespace {
constexpr double kMaxStepS = 10;
constexpr double kWindowS = 10;
constexpr double kMinWindowS = 5;
constexpr double kSlowestPace = 720;  // s/km; slower is walking or standing
}  // namespace

int paceZoneIndex(model::Zone zone) {
  auto it = std::find(kPaceZones.begin(), kPaceZones.end(), zone);
  // Returns −1 for a zone outside kPaceZones, and plannedZoneSeconds skips those.
  return it == kPaceZones.end() ? -1 : static_cast<int>(it - kPaceZones.begin());
}

std::string_view zoneRunningName(model::Zone zone) {
  switch (zone) {
    case model::Zone::E: return "easy";
    case model::Zone::M: return "marathon";
    case model::Zone::H: return "half-marathon";
    case model::Zone::T: return "threshold";
    case model::Zone::I: return "interval";
    case model::Zone::R: return "repetition";
    default: return model::zoneKey(zone);
  }
}

// The sort puts the slowest middle pace first and is stable, so ties keep kPaceZones order. With
// neighbouring middles of 360 and 300 s/km, the boundary is 330. The slowest zone has no slow
// limit, and the fastest reaches down to 0.
std::array<ZoneBoundary, kPaceZones.size()> zoneBoundaries(const model::ZonePaces& paces) {
  std::array<model::Zone, kPaceZones.size()> order = kPaceZones;
  std::stable_sort(order.begin(), order.end(),
                   [&](model::Zone a, model::Zone b) { return paces.middle(a) > paces.middle(b); });
  std::array<ZoneBoundary, kPaceZones.size()> out{};
  for (std::size_t i = 0; i < order.size(); ++i) {
    out[i].zone = order[i];
    if (i > 0) out[i].slowS = (paces.middle(order[i - 1]) + paces.middle(order[i])) / 2;
    out[i].fastS = i + 1 < order.size() ? (paces.middle(order[i]) + paces.middle(order[i + 1])) / 2 : 0;
  }
  return out;
}

model::Zone zoneOfPace(double pace, std::span<const ZoneBoundary> boundaries) {
  // A pace exactly on a boundary falls to the faster zone; there must be at least one boundary.
  for (const ZoneBoundary& b : boundaries)
    if ((!b.slowS || pace <= *b.slowS) && pace > b.fastS) return b.zone;
  return boundaries.back().zone;
}

PaceZoneSeconds paceZoneSeconds(std::span<const decoding::DistancePoint> points,
                                std::span<const ZoneBoundary> boundaries) {
  PaceZoneSeconds out{};
  std::size_t start = 0;
  for (std::size_t i = 1; i < points.size(); ++i) {
    double step = points[i].t - points[i - 1].t;
    // A gap over 10 s, or one that does not move forward in time, credits nothing.
    if (!(step > 0 && step <= kMaxStepS)) continue;
    while (points[i].t - points[start].t > kWindowS) ++start;
    double y = points[i].t - points[start].t;
    double h = points[i].d - points[start].d;
    if (y < kMinWindowS || h <= 0) continue;
    // Pace is taken over the trailing window of at most 10 s: 10 s covering 33 m gives about 303
    // s/km.
    double pace = y / h * 1000;
    if (pace > kSlowestPace) continue;
    out[paceZoneIndex(zoneOfPace(pace, boundaries))] += step;
  }
  return out;
}

PaceZoneSeconds plannedZoneSeconds(const model::Workout& workout, const model::ZonePaces& paces) {
  PaceZoneSeconds out{};
  for (const model::TimelineStep& step : model::stepTimeline(workout, paces)) {
    // Jog time counts as easy.
    model::Zone zone = step.zone == model::Zone::Jog ? model::Zone::E : step.zone;
    int index = paceZoneIndex(zone);
    if (index >= 0) out[index] += step.durationS;
  }
  return out;
}

}  // namespace tarvolen::planned_vs_done
