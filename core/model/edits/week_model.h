#pragma once
// What the week edits need from the rest of the training model for one plan
// and week context: the generated week, the session builder, workout totals,
// planned load and the run block of a week. The edits are computed against
// this interface so that they can be tested with a small fake model; the real
// one is core_week_model.h.
#include <expected>
#include <optional>
#include <string>

#include "core/json.h"
#include "core/model/workouts/session_options.h"

namespace tarvolen::edits {

// Distance (metres) and duration (seconds) of a whole workout, unrounded.
struct WorkoutTotals {
  double distanceM = 0;
  double durationS = 0;
};

// The run block covering a week, as an added session needs it.
struct RunBlockWeek {
  Json block;         // the `Block` record
  int weekIndex = 0;  // 0-based week within the block
  bool lighter = false;
};

class WeekModel {
 public:
  virtual ~WeekModel() = default;

  // The generated sessions (a JSON list of `PlannedSession`) of the week holding
  // `date`, with `choices` (session id -> variant choice).
  virtual std::expected<Json, std::string> generateWeek(const std::string& date, const Json& choices) const = 0;

  // A run kind built from its options: an object with `title`, `workout` and
  // maybe `note`. The options' `vdot` is filled in from the context.
  virtual std::expected<Json, std::string> buildSession(const std::string& type,
                                                        model::SessionOptions options) const = 0;

  // Totals of a workout at the context's VDOT.
  virtual std::expected<WorkoutTotals, std::string> workoutTotals(const Json& workout) const = 0;

  // Planned load of a session (a whole number).
  virtual std::expected<double, std::string> sessionLoad(const Json& session) const = 0;

  // The run block covering the week of `date`; none when no run block covers it.
  virtual std::expected<std::optional<RunBlockWeek>, std::string> runBlockWeek(const std::string& date) const = 0;
};

}  // namespace tarvolen::edits
