/*
 * Compares two activity lists from both ends to find the middle part that differs. It then reports
 * the earliest date and the earliest week start among the activities in that part of either list.
 */
#include "core/workspace/activity_change.h"

#include <algorithm>

namespace tarvolen::workspace {

ActivitySplice activitySplice(const std::vector<load::Activity>& before, const std::vector<load::Activity>& after) {
  const std::size_t shorter = std::min(before.size(), after.size());
  std::size_t head = 0;
  while (head < shorter && before[head] == after[head]) ++head;
  std::size_t tail = 0;
  while (tail < shorter - head && before[before.size() - 1 - tail] == after[after.size() - 1 - tail]) ++tail;
  return {head, tail};
}

ActivitySplice followedBy(ActivitySplice first, ActivitySplice then) {
  // Each change keeps its own prefix and suffix, so the two together keep only the smaller of
  // each: heads 3 and 5 with tails 2 and 0 give head 3, tail 0.
  return {std::min(first.head, then.head), std::min(first.tail, then.tail)};
}

std::optional<ActivityChange> activityChange(const std::vector<load::Activity>& before,
                                             const std::vector<load::Activity>& after) {
  return activityChange(before, after, activitySplice(before, after));
}

std::optional<ActivityChange> activityChange(const std::vector<load::Activity>& before,
                                             const std::vector<load::Activity>& after, ActivitySplice splice) {
  const std::size_t head = splice.head, tail = splice.tail;
  // When both lengths equal head + tail, nothing lies between the ends.
  if (head + tail == before.size() && head + tail == after.size()) return std::nullopt;
  std::optional<std::string> firstDate;
  std::optional<calendar::Day> firstWeek;
  auto mark = [&](const std::vector<load::Activity>& list) {
    for (std::size_t i = head; i < list.size() - tail; ++i) {
      std::string date = list[i].date();
      if (std::optional<calendar::Day> day = calendar::parseDate(date)) {
        calendar::Day monday = calendar::weekStartOf(*day);
        if (!firstWeek || monday < *firstWeek) firstWeek = monday;
      }
      if (!firstDate || date < *firstDate) firstDate = std::move(date);
    }
  };
  mark(before);
  mark(after);
  // With head + tail no more than either length, at least one list has an activity between the
  // ends, so firstDate has a value here.
  return ActivityChange{.firstDate = std::move(*firstDate), .firstWeek = firstWeek};
}

}  // namespace tarvolen::workspace
