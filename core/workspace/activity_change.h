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

// Which part of a list a change replaced: the first `head` and the last
// `tail` activities of the list after it are those of the list before, and
// head + tail is no more than the length of either.
struct ActivitySplice {
  std::size_t head = 0;
  std::size_t tail = 0;
};

// The lists compared from both ends: the activities that differ are those
// between the common start and the common end.
ActivitySplice activitySplice(const std::vector<load::Activity>& before, const std::vector<load::Activity>& after);

// The splice of two changes made one after the other.
ActivitySplice followedBy(ActivitySplice first, ActivitySplice then);

// None when the two lists are equal. An activity added, removed or edited
// anywhere marks its own day (and a list in another order, the days of
// everything moved).
std::optional<ActivityChange> activityChange(const std::vector<load::Activity>& before,
                                             const std::vector<load::Activity>& after);
// The same where `splice` tells the two lists apart (only the dates of the
// activities between its ends are read).
std::optional<ActivityChange> activityChange(const std::vector<load::Activity>& before,
                                             const std::vector<load::Activity>& after, ActivitySplice splice);

}  // namespace tarvolen::workspace
