/*
 * Sums a week's planned sessions into WeekDoses: gym minutes, ride and run kilometres, the longest
 * non-race run, and step minutes per zone group from each run's workout. One template does the
 * work. The two public overloads differ only in where the zone paces come from, which they pass in
 * as a callable that is asked at most once per call.
 */
#include "core/analysis/training_profile/week_doses.h"

#include <algorithm>
#include <optional>

#include "core/model/workouts/workout_amounts.h"

namespace tarvolen::profile {

namespace {

// `pacesOf()` gives the zone paces, asked for only when a run has a workout.
template <class PacesOf>
WeekDoses dosesOf(const std::string& weekStart, std::span<const model::PlannedSession> sessions, PacesOf pacesOf) {
  WeekDoses d;
  d.weekStart = weekStart;
  // Set on the first run that has a workout, so a week with none never works out paces.
  const model::ZonePaces* paces = nullptr;
  for (const model::PlannedSession& s : sessions) {
    double minutes = static_cast<double>(s.durationS) / 60;
    switch (s.sport) {
      // `continue` skips the run handling below; only Run leaves the switch with `break`. A gym
      // session of 2700 s adds 45 minutes.
      case model::Sport::Gym: d.gymMin += minutes; continue;
      case model::Sport::Ride: d.rideKm += s.km; continue;
      case model::Sport::Run: break;
    }
    d.runKm += s.km;
    if (s.type != model::SessionKind::Race) d.longestMin = std::max(d.longestMin, minutes);
    if (!s.workout) continue;
    if (!paces) paces = &pacesOf();
    for (const model::FlatStep& flat : model::flattenWorkout(*s.workout)) {
      double stepMin = model::stepDurationS(flat.step, *paces) / 60;
      switch (flat.step.zone) {
        case model::Zone::I:
        case model::Zone::Test:
        case model::Zone::Hill: d.vo2Min += stepMin; break;
        case model::Zone::R: d.repMin += stepMin; break;
        case model::Zone::T:
        case model::Zone::H: d.thresholdMin += stepMin; break;
        case model::Zone::M: d.mpMin += stepMin; break;
        case model::Zone::E:
        case model::Zone::Jog: break;
      }
    }
  }
  return d;
}

}  // namespace

WeekDoses weekDoses(const std::string& weekStart, std::span<const model::PlannedSession> sessions, double vdot) {
  std::optional<model::ZonePaces> paces;
  // The optional lives in this frame, so the reference the lambda returns stays valid for the
  // whole dosesOf call.
  return dosesOf(weekStart, sessions, [&]() -> const model::ZonePaces& { return paces.emplace(model::zonePaces(vdot)); });
}

WeekDoses weekDoses(const std::string& weekStart, std::span<const model::PlannedSession> sessions,
                    const model::ZonePaces& paces) {
  return dosesOf(weekStart, sessions, [&]() -> const model::ZonePaces& { return paces; });
}

}  // namespace tarvolen::profile
