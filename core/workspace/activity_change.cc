#include "core/workspace/activity_change.h"

#include <algorithm>

namespace tarvolen::workspace {

std::optional<ActivityChange> activityChange(const std::vector<load::Activity>& before,
                                             const std::vector<load::Activity>& after) {
  const std::size_t shorter = std::min(before.size(), after.size());
  std::size_t head = 0;
  while (head < shorter && before[head] == after[head]) ++head;
  if (head == before.size() && head == after.size()) return std::nullopt;
  std::size_t tail = 0;
  while (tail < shorter - head && before[before.size() - 1 - tail] == after[after.size() - 1 - tail]) ++tail;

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
  return ActivityChange{.firstDate = std::move(*firstDate), .firstWeek = firstWeek};
}

}  // namespace tarvolen::workspace
