/*
 * Adds up a workout's minutes per zone group from its flattened steps and the paces, then writes
 * the non-endurance groups of at least a minute into one line.
 */
#include "core/model/workouts/quality_summary.h"

#include "core/model/workouts/workout_amounts.h"
#include "core/numbers/rounding.h"

namespace tarvolen::model {

std::array<double, 4> zoneGroupMinutes(const Workout& workout, const ZonePaces& paces) {
  std::array<double, 4> minutes{};
  for (const FlatStep& f : flattenWorkout(workout))
    minutes[static_cast<int>(zoneGroup(f.step.zone))] += stepDurationS(f.step, paces) / 60;
  return minutes;
}

std::string qualitySummary(const Workout& workout, const ZonePaces& paces) {
  auto minutes = zoneGroupMinutes(workout, paces);
  std::string out;
  for (ZoneGroup g : {ZoneGroup::Speed, ZoneGroup::Threshold, ZoneGroup::Marathon}) {
    double m = minutes[static_cast<int>(g)];
    if (m < 1) continue;
    if (!out.empty()) out += " · ";
    out += numbers::formatShortest(numbers::roundHalfUp(m)) + "′ " + std::string(zoneGroupRunningName(g));
  }
  // Endurance minutes never appear; with no other group reaching a minute the line reads "all
  // easy".
  return out.empty() ? "all easy" : out;
}

}  // namespace tarvolen::model
