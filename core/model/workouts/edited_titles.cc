/*
 * Builds titles for workouts after they have been edited, reading the title off the workout's
 * structure: the first repeat group that holds a work step, else the work steps outside zone E,
 * else just the total distance. It also renders one step as a line of text with its pace range.
 */
#include "core/model/workouts/edited_titles.h"

#include <cctype>

#include "core/model/workouts/session_text.h"
#include "core/model/workouts/workout_amounts.h"

namespace tarvolen::model {

namespace {
const WorkoutStep* firstWorkStep(const RepeatGroup& group) {
  for (const WorkoutStep& s : group.steps)
    if (s.kind == StepKind::Work) return &s;
  return nullptr;
}

std::string lower(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}
}  // namespace

std::string editedWorkoutTitle(SessionKind kind, const Workout& workout, const ZonePaces& paces) {
  std::string name(sessionKindName(kind));
  std::string totalKm = titleKm(workoutTotals(workout, paces).distanceM / 1000);

  for (const WorkoutItem& item : workout.steps) {
    const auto* group = std::get_if<RepeatGroup>(&item);
    if (!group) continue;
    // For strides the first group decides the title whatever it holds, even with no work step.
    if (kind == SessionKind::Strides) return "Easy " + totalKm + " km + " + std::to_string(group->times) + " strides";
    // A group with no work step is skipped and the next group is tried.
    if (const WorkoutStep* work = firstWorkStep(*group))
      return name + " " + std::to_string(group->times) + "×" + workAmountText(work->amount) + " @ " +
             std::string(zoneShort(work->zone));
  }

  auto flat = flattenWorkout(workout);
  const WorkoutStep* first = nullptr;
  for (const FlatStep& f : flat)
    if (f.step.kind == StepKind::Work && f.step.zone != Zone::E) {
      first = &f.step;
      break;
    }
  if (!first) return name + " " + totalKm + " km";

  double zoneM = 0;
  for (const FlatStep& f : flat)
    if (f.step.kind == StepKind::Work && f.step.zone == first->zone) zoneM += stepDistanceM(f.step, paces);
  std::string k = titleKm(zoneM / 1000);
  std::string zone(zoneShort(first->zone));
  if (kind == SessionKind::Long) return "Long run " + totalKm + " km (last " + k + " @ " + zone + ")";
  if (kind == SessionKind::Test) return name + ": " + workAmountText(first->amount) + " all-out";
  return name + " " + k + " km @ " + zone;
}

std::string workoutStepText(const WorkoutStep& step, const ZonePaces& paces) {
  std::string amount = exactAmountText(step.amount);
  // Hill and test steps get no pace range.
  if (step.zone == Zone::Hill) return amount + " uphill, by effort";
  if (step.zone == Zone::Test) return amount + " all-out";
  return amount + " " + lower(zoneLabel(step.zone)) + " (" + formatPaceRange(paces.of(step.zone)) + "/km)";
}

}  // namespace tarvolen::model
