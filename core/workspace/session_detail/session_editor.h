#pragma once
// What the session editor computes as the user changes the steps: a step's
// amount in the other unit, the running totals and the title that follows the
// steps, and the zone list with each zone's pace range.
#include <optional>
#include <string>
#include <vector>

#include "core/model/workout.h"
#include "core/model/workouts/session_kinds.h"
#include "core/model/workouts/zone_paces.h"

namespace tarvolen::session_detail {

// The step in the other unit at its zone's middle pace: km to whole minutes,
// minutes to the nearest 100 m. A step already in that unit is returned as it is.
model::WorkoutStep switchStepUnit(const model::WorkoutStep& step, bool toMinutes, const model::ZonePaces& paces);

struct EditorSummary {
  std::string totals;  // "<km to 0.1> km · <time>"
  std::string approx;  // "≈ <km to 0.1> km"
  std::optional<std::string> title;  // the title rule's, for runs only
  int steps = 0;                     // flattened steps
};

EditorSummary editorSummary(model::SessionKind kind, const model::Workout& workout, const model::ZonePaces& paces);

struct ZoneChoice {
  model::Zone zone;
  std::string label;  // "Easy", …
  std::string pace;   // "5:14–5:47/km"
};

// The nine zones in their order.
std::vector<ZoneChoice> zoneChoices(const model::ZonePaces& paces);

}  // namespace tarvolen::session_detail
