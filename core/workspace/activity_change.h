#pragma once
// Where a new list of activities differs from the one held before, so that
// what is kept per day or per week is derived again only from there on.
#include <optional>
#include <string>
#include <vector>

#include "core/analysis/load/activity.h"
#include "core/calendar/dates.h"

namespace tarvolen::workspace {

struct ActivityChange {
  // The earliest date text (`Activity::date`) of an activity added, removed
  // or changed: no day before it holds one.
  std::string firstDate;
  // The earliest week start among those activities' readable dates; none when
  // no such activity has one (no week changed).
  std::optional<calendar::Day> firstWeek;
};

// None when the two lists are equal. The lists are compared from both ends:
// the activities that differ are those between the common start and the
// common end, so an activity added, removed or edited anywhere marks its own
// day (and a list in another order, the days of everything moved).
std::optional<ActivityChange> activityChange(const std::vector<load::Activity>& before,
                                             const std::vector<load::Activity>& after);

}  // namespace tarvolen::workspace
