#pragma once
// A week's entry in the season summary, written straight to JSON text: the
// timeline needs a few figures per week, not the sessions.
#include <optional>
#include <string>
#include <vector>

#include "core/calendar/dates.h"
#include "core/model/planned_session.h"

namespace tarvolen::workspace {

// What the summary says of a week besides its sessions.
struct WeekFacts {
  calendar::Day weekStart;
  std::optional<std::string> runBlockId;
  std::optional<int> runWeekIndex;
  std::optional<std::string> rideBlockId;
  std::optional<int> rideWeekIndex;
  bool test = false;     // a fitness-test week
  bool race = false;     // a run race in the week
  bool lighter = false;  // a cut-back week of the run block
  bool edited = false;   // the week has edits
};

// {"weekStart", "runKm", "rideKm", "load", "days", "runBlockId", "runWeekIndex",
//  "rideBlockId", "rideWeekIndex", "flags"}: km (to 0.1) and load summed over
// the run and ride sessions; `days` 7 texts of the day's session types joined
// by "+"; `flags` the words "test", "race", "lighter", "edited" that hold.
std::string weekSummaryJson(const WeekFacts& facts, const std::vector<model::PlannedSession>& sessions);

}  // namespace tarvolen::workspace
