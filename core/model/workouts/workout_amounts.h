#pragma once
// Distances and durations of workout steps at the zones' middle paces, the
// workout's totals, its quality part and the step timeline.
#include <vector>

#include "core/model/workout.h"
#include "core/model/workouts/zone_paces.h"

namespace tarvolen::model {

// Metres: `distanceM`, or a timed step's seconds at the zone's middle pace.
double stepDistanceM(const WorkoutStep& step, const ZonePaces& paces);
// Seconds: `durationS`, or a distance step's km at the zone's middle pace.
double stepDurationS(const WorkoutStep& step, const ZonePaces& paces);

struct WorkoutTotals {
  double distanceM = 0;
  double durationS = 0;
};

// Sums over the flattened steps.
WorkoutTotals workoutTotals(const Workout& workout, const ZonePaces& paces);
// The same over the steps whose zone is neither `E` nor `jog`.
WorkoutTotals workoutQualityPart(const Workout& workout, const ZonePaces& paces);

struct TimelineStep {
  int index = 0;  // position among the flattened steps, from 0
  StepKind kind = StepKind::Steady;
  Zone zone = Zone::E;
  double startS = 0;
  double durationS = 0;
  double startM = 0;
  double distanceM = 0;
  PaceRange pace;
  int round = 0;  // round n of `of` for steps from a repeat group; 0 otherwise
  int of = 0;
};

std::vector<TimelineStep> stepTimeline(const Workout& workout, const ZonePaces& paces);

}  // namespace tarvolen::model
