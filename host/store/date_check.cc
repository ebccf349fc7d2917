/*
 * Each check runs the text through calendar::parseStoredDate, so a text passes here exactly when
 * the core can read it as a day, and the day number is that day's count.
 */
#include "host/store/date_check.h"

#include "core/calendar/dates.h"

namespace tarvolen::host {

std::optional<std::int64_t> hostDayNumber(std::string_view text) {
  auto day = calendar::parseStoredDate(text);
  if (!day) return std::nullopt;
  return day->time_since_epoch().count();
}

bool isHostDate(std::string_view text) { return calendar::parseStoredDate(text).has_value(); }

bool isHostMonday(std::string_view text) {
  auto day = calendar::parseStoredDate(text);
  return day && calendar::weekdayIndex(*day) == 0;
}

}  // namespace tarvolen::host
