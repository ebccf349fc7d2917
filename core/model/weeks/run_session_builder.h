#pragma once
// A run session built for the week: the builder's workout, title and note with
// the workout's distance and duration at the week's VDOT.
#include <expected>
#include <optional>
#include <string>

#include "core/model/workout.h"
#include "core/model/workouts/session_kinds.h"
#include "core/model/workouts/session_options.h"

namespace tarvolen::model {

struct BuiltRunSession {
  std::string title;
  Workout workout;
  std::optional<std::string> note;
  double distanceM = 0;  // the whole workout at the zones' middle paces
  double durationS = 0;
};

// `options.vdot` must be set; `options.paces`, when set, are its paces.
std::expected<BuiltRunSession, std::string> buildRunSession(SessionKind kind, const SessionOptions& options);

// Seconds to run a race of `metres` at `vdot`.
double raceSeconds(double vdot, double metres);

}  // namespace tarvolen::model
