/*
 * Turns a session kind and its options into a run session for the week: the builder's title,
 * workout and note, plus the workout's distance and duration at zone paces. raceSeconds passes
 * straight to the VDOT race time.
 */
#include "core/model/weeks/run_session_builder.h"

#include "core/model/workouts/build_session.h"
#include "core/model/workouts/vdot.h"
#include "core/model/workouts/workout_amounts.h"
#include "core/model/workouts/zone_paces.h"

namespace tarvolen::model {

std::expected<BuiltRunSession, std::string> buildRunSession(SessionKind kind, const SessionOptions& options) {
  SessionResult built = buildSession(kind, options);
  if (!built) return std::unexpected(built.error());
  // Paces given in the options are used as they are; otherwise they are worked out from vdot, with
  // 0 when it is unset.
  WorkoutTotals totals = workoutTotals(built->workout, options.paces ? *options.paces : zonePaces(options.vdot.value_or(0)));
  return BuiltRunSession{.title = std::move(built->title),
                         .workout = std::move(built->workout),
                         .note = std::move(built->note),
                         .distanceM = totals.distanceM,
                         .durationS = totals.durationS};
}

double raceSeconds(double vdot, double metres) { return raceTime(vdot, metres); }

}  // namespace tarvolen::model
