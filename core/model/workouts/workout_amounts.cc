/*
 * Converts each workout step between metres and seconds at the middle of its zone's pace range. It
 * then sums the flattened steps for the totals or for the quality part, and lays them end to end
 * as a timeline.
 */
#include "core/model/workouts/workout_amounts.h"

namespace tarvolen::model {

double stepDistanceM(const WorkoutStep& step, const ZonePaces& paces) {
  if (!step.amount.timed()) return static_cast<double>(step.amount.value);
  // Seconds ÷ seconds per km × 1000: 600 s at 300 s/km gives 2000 m. stepDurationS does the
  // reverse, turning 2000 m back into 600 s.
  return static_cast<double>(step.amount.value) / paces.middle(step.zone) * 1000;
}

double stepDurationS(const WorkoutStep& step, const ZonePaces& paces) {
  if (step.amount.timed()) return static_cast<double>(step.amount.value);
  return static_cast<double>(step.amount.value) / 1000 * paces.middle(step.zone);
}

namespace {
WorkoutTotals sumSteps(const Workout& workout, const ZonePaces& paces, bool qualityOnly) {
  WorkoutTotals t;
  for (const FlatStep& f : flattenWorkout(workout)) {
    // Skipped steps add nothing to either the distance or the duration.
    if (qualityOnly && !isQualityZone(f.step.zone)) continue;
    t.distanceM += stepDistanceM(f.step, paces);
    t.durationS += stepDurationS(f.step, paces);
  }
  return t;
}
}  // namespace

WorkoutTotals workoutTotals(const Workout& workout, const ZonePaces& paces) { return sumSteps(workout, paces, false); }

WorkoutTotals workoutQualityPart(const Workout& workout, const ZonePaces& paces) { return sumSteps(workout, paces, true); }

std::vector<TimelineStep> stepTimeline(const Workout& workout, const ZonePaces& paces) {
  std::vector<TimelineStep> out;
  double atS = 0, atM = 0;
  int index = 0;
  for (const FlatStep& f : flattenWorkout(workout)) {
    TimelineStep t;
    t.index = index++;
    t.kind = f.step.kind;
    t.zone = f.step.zone;
    t.startS = atS;
    t.durationS = stepDurationS(f.step, paces);
    t.startM = atM;
    t.distanceM = stepDistanceM(f.step, paces);
    // The pace keeps the zone's full range, while start, duration and distance use its middle;
    // each step starts where the previous one ended.
    t.pace = paces.of(f.step.zone);
    t.round = f.round;
    t.of = f.of;
    atS += t.durationS;
    atM += t.distanceM;
    out.push_back(t);
  }
  return out;
}

}  // namespace tarvolen::model
