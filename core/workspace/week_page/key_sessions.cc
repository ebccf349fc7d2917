/*
 * Lists the week's quality runs for the page. keySessionsJson keeps run sessions that have steps
 * and are not easy runs, in their input order. workoutStepsText renders each kept workout, joining
 * single steps and repeat groups in the order they appear.
 */
#include "core/workspace/week_page/key_sessions.h"

#include <variant>

#include "core/json.h"
#include "core/model/workouts/edited_titles.h"
#include "core/workspace/week_page/overview_text.h"

namespace tarvolen::week_page {

std::string workoutStepsText(const model::Workout& workout, const model::ZonePaces& paces) {
  std::string out;
  for (const model::WorkoutItem& item : workout.steps) {
    // The arrow goes before every item except the first, so a single step has no arrow.
    if (!out.empty()) out += " \u2192 ";
    if (const auto* step = std::get_if<model::WorkoutStep>(&item)) {
      out += model::workoutStepText(*step, paces);
      continue;
    }
    const auto& group = std::get<model::RepeatGroup>(item);
    std::string inner;
    // A repeat group's steps are joined with " + " and wrapped with the repeat count, so 6 times
    // two steps reads "6× (a + b)".
    for (const model::WorkoutStep& s : group.steps) inner += (inner.empty() ? "" : " + ") + model::workoutStepText(s, paces);
    out += std::to_string(group.times) + "\u00d7 (" + inner + ")";
  }
  return out;
}

Json keySessionsJson(std::span<const model::PlannedSession> sessions, const model::ZonePaces& paces) {
  Json out = Json::array();
  for (const model::PlannedSession& s : sessions) {
    // Rides, gym sessions, easy runs and runs without steps are skipped; every other run with
    // steps is kept, races and tests included.
    if (s.sport != model::Sport::Run || s.type == model::SessionKind::Easy || !s.workout || s.workout->steps.empty())
      continue;
    auto day = calendar::parseDate(s.date);
    out.push_back(Json{{"sessionId", s.id},
                       {"weekday", day ? std::string(weekdayShort(*day)) : std::string()},
                       {"title", s.title},
                       {"steps", workoutStepsText(*s.workout, paces)}});
  }
  return out;
}

}  // namespace tarvolen::week_page
