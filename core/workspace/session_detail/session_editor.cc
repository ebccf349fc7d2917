/*
 * Computes what the session editor shows while steps change, with no state of its own.
 * switchStepUnit turns a step between distance and time at its zone's middle pace. editorSummary
 * formats the km and time from workoutTotals, adds a title only for buildable run kinds and counts
 * the flattened steps. zoneChoices gives one entry per zone of kAllZones with its label and pace
 * range.
 */
#include "core/workspace/session_detail/session_editor.h"

#include "core/analysis/heart_rate/card_text.h"
#include "core/model/workouts/edited_titles.h"
#include "core/model/workouts/workout_amounts.h"
#include "core/numbers/rounding.h"

namespace tarvolen::session_detail {

namespace {

// The step, in metres, that a time converted to distance is rounded to.
constexpr double kMetreStep = 100;

bool isRun(model::SessionKind kind) { return model::isBuildableRunKind(kind); }

}  // namespace

model::WorkoutStep switchStepUnit(const model::WorkoutStep& step, bool toMinutes, const model::ZonePaces& paces) {
  // timed() already matches the target unit, so there is nothing to convert.
  if (step.amount.timed() == toMinutes) return step;
  const double middle = paces.middle(step.zone);  // seconds per km
  model::WorkoutStep out = step;
  if (toMinutes) {
    // Distance at the middle pace gives minutes, rounded half up to whole minutes and stored as
    // seconds. For example, 5000 m at 300 s/km gives 5 × 300 / 60 = 25 minutes, stored as 1500 s.
    double minutes = numbers::roundHalfUp(static_cast<double>(step.amount.value) / 1000 * middle / 60);
    out.amount = model::StepAmount::seconds(static_cast<long>(minutes * 60));
  } else {
    // A middle pace of zero or less gives 0 m instead of dividing by zero. For example, 1000 s at
    // 300 s/km is about 3333 m before roundToStep brings it to a 100 m step.
    double metres = middle > 0 ? static_cast<double>(step.amount.value) / middle * 1000 : 0;
    out.amount = model::StepAmount::metres(static_cast<long>(numbers::roundToStep(metres, kMetreStep)));
  }
  return out;
}

EditorSummary editorSummary(model::SessionKind kind, const model::Workout& workout, const model::ZonePaces& paces) {
  model::WorkoutTotals totals = model::workoutTotals(workout, paces);
  // The same km text feeds both totals and approx, so the two never disagree.
  std::string km = numbers::formatFixed(totals.distanceM / 1000, 1);
  EditorSummary out;
  out.totals = km + " km \u00b7 " + heart_rate::zoneTimeText(totals.durationS);
  out.approx = "\u2248 " + km + " km";
  if (isRun(kind)) out.title = model::editedWorkoutTitle(kind, workout, paces);
  // The count is the size of flattenWorkout's result, not the number of top-level steps.
  out.steps = static_cast<int>(model::flattenWorkout(workout).size());
  return out;
}

std::vector<ZoneChoice> zoneChoices(const model::ZonePaces& paces) {
  std::vector<ZoneChoice> out;
  for (model::Zone z : model::kAllZones) {
    out.push_back({z, std::string(model::zoneLabel(z)), model::formatPaceRange(paces.of(z)) + "/km"});
  }
  return out;
}

}  // namespace tarvolen::session_detail
