#pragma once
// What the week edits need from the rest of the training model for one plan
// and week context: the generated week, the session builder, workout totals,
// planned load and the run block of a week. The edits are computed against
// this interface so that they can be tested with a small fake model; the real
// one is core_week_model.h.
#include <cstdint>
#include <expected>
#include <optional>
#include <string>

#include "core/calendar/dates.h"
#include "core/model/model_plan.h"
#include "core/model/planned_session.h"
#include "core/model/weeks/generate_week.h"
#include "core/model/workout.h"
#include "core/model/workouts/session_day.h"
#include "core/model/workouts/session_options.h"

namespace tarvolen::edits {

// Distance (metres) and duration (seconds) of a whole workout, unrounded.
struct WorkoutTotals {
  double distanceM = 0;
  double durationS = 0;
};

// The run block covering a week, as an added session needs it.
struct RunBlockWeek {
  model::ModelBlock block;
  int weekIndex = 0;  // 0-based week within the block
  bool lighter = false;
};

class WeekModel {
 public:
  virtual ~WeekModel() = default;

  // The generated sessions of the week holding `date`, in week order, with
  // the user's variant `choices`.
  virtual std::expected<std::vector<model::PlannedSession>, std::string> generateWeek(
      calendar::Day date, const model::SessionChoices& choices) const = 0;

  // A run kind built from its options. The options' `vdot` is filled in from the context.
  virtual std::expected<model::BuiltSession, std::string> buildSession(model::SessionKind kind,
                                                                       model::SessionOptions options) const = 0;

  // Totals of a workout at the context's VDOT.
  virtual std::expected<WorkoutTotals, std::string> workoutTotals(const model::Workout& workout) const = 0;

  // Planned load of a session.
  virtual std::expected<std::int64_t, std::string> sessionLoad(const model::PlannedSession& session) const = 0;

  // The run block covering the week of `date`; none when no run block covers it.
  virtual std::expected<std::optional<RunBlockWeek>, std::string> runBlockWeek(calendar::Day date) const = 0;
};

}  // namespace tarvolen::edits
