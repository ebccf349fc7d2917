/*
 * Converts stored date text to whole day counts since 1970-01-01 and back to ISO text, through the
 * calendar library. activityDays parses each activity's start once, so later window arithmetic on
 * days is plain subtraction.
 */
#include "core/analysis/marathon_estimate/day_numbers.h"

#include "core/calendar/dates.h"

namespace tarvolen::marathon {

std::optional<long> dayNumber(std::string_view date) {
  std::optional<calendar::Day> day = calendar::parseStoredDate(date.substr(0, 10));
  if (!day) return std::nullopt;
  return static_cast<long>(day->time_since_epoch().count());
}

std::vector<std::optional<long>> activityDays(std::span<const load::Activity> activities) {
  std::vector<std::optional<long>> days;
  days.reserve(activities.size());
  for (const load::Activity& a : activities) days.push_back(dayNumber(a.startLocal));
  return days;
}

std::string isoOfDayNumber(long day) { return calendar::toIso(calendar::Day{std::chrono::days{day}}); }

}  // namespace tarvolen::marathon
