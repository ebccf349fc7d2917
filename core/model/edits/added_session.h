#pragma once
// Sessions the user adds to a day of the week view ("+ Add").
#include <expected>
#include <string>
#include <string_view>
#include <vector>

#include "core/calendar/dates.h"
#include "core/model/edits/week_model.h"
#include "core/model/planned_session.h"

namespace tarvolen::edits {

// One entry of the "+ Add" menu: the session kind, its menu label and the
// fixed km it is added with.
struct AddKind {
  std::string_view type;
  std::string_view label;
  double km;
};

// The menu in its order, from "Easy run" to "Ride".
const std::vector<AddKind>& addKinds();

struct AddRequest {
  std::string id;    // a fresh id of prefix "s" (made by the caller, who owns the clock)
  calendar::Day date;  // the day picked
  std::string type;  // one of addKinds()
};

// The new session: added, not edited, `plannedDate` equal to `date`.
// Gym is "Gym: strength", 0 km, one hour; a ride is "Ride <km> km" at 27 km/h; a
// run kind is built from its km and the week's run block (progress through the
// block, or 0.5 without one or for a one-week block; kind `base` without one).
// Its load is computed.
std::expected<model::PlannedSession, std::string> newAddedSession(const AddRequest& request, const WeekModel& weekModel);

}  // namespace tarvolen::edits
