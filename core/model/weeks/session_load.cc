/*
 * Works out a session's planned load as minutes times the load model's per-minute rates. Gym, ride
 * and race sessions, and runs without a workout, use session.durationS. A run with a workout is
 * summed step by step using each step's duration at the context's zone paces, so durationS plays
 * no part for it.
 */
#include "core/model/weeks/session_load.h"

#include "core/model/workouts/workout_amounts.h"
#include "core/model/workouts/zone_paces.h"
#include "core/numbers/rounding.h"

namespace tarvolen::model {

namespace {
constexpr double kRaceFactor = 1.15;  // racing costs more than training at the same pace
}  // namespace

long long sessionLoad(const PlannedSession& session, const WeekContext& context) {
  const load::LoadModel& m = context.model;
  double minutes = static_cast<double>(session.durationS) / 60;
  double load = 0;
  if (session.sport == Sport::Gym) {
    load = minutes * m.gymPerMin;
  } else if (session.sport == Sport::Ride) {
    load = minutes * (session.type == SessionKind::Commute ? m.commutePerMin : m.ridePerMin);
  } else if (session.type == SessionKind::Race) {
    // Example: 60 minutes at an M rate of 2 gives 60 × 2 × 1.15 = 138.
    load = minutes * m.run.M * kRaceFactor;
  } else if (session.workout) {
    const ZonePaces& paces = context.paces();
    for (const FlatStep& flat : flattenWorkout(*session.workout)) {
      // A zone without a rate of its own is counted at the easy rate.
      double rate = load::runRate(m.run, zoneKey(flat.step.zone)).value_or(m.run.E);
      load += stepDurationS(flat.step, paces) / 60 * rate;
    }
  } else {
    load = minutes * m.run.E;
  }
  return static_cast<long long>(numbers::roundHalfUp(load));
}

}  // namespace tarvolen::model
