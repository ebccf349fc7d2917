#pragma once
// Calendar dates of the training model: ISO "YYYY-MM-DD" texts outside, whole
// day numbers inside. There are no time zones: a date is its UTC midnight, so no
// daylight-saving change ever moves a day. Weeks run Monday to Sunday and are
// named by their Monday.
#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tarvolen::calendar {

using Day = std::chrono::sys_days;

// Dates outside years 0000-9999 have no four-digit ISO form and are refused.
inline constexpr int kMinYear = 0;
inline constexpr int kMaxYear = 9999;

// Strict ISO date: exactly "YYYY-MM-DD", month 1-12 and a day that exists in
// that month (2026-02-30 and 2026-13-01 are not dates; 2028-02-29 is).
std::optional<Day> parseDate(std::string_view text);

// A date as the store accepts it: "YYYY-MM-DD" whose year is four digits or a
// sign and three digits ("+999", "-999"), month 1-12 and day 1-31 whatever
// the month; a day past the month's end counts into the next month
// ("2026-02-30" is 2026-03-02), proleptic Gregorian. Used for dates read from
// stored records and by the store's own check; everything the user types goes
// through parseDate.
std::optional<Day> parseStoredDate(std::string_view text);

// "YYYY-MM-DD". The day must lie within kMinYear..kMaxYear (see inRange).
std::string toIso(Day day);

// True when the day has a four-digit ISO form.
bool inRange(Day day);

// 0 = Monday ... 6 = Sunday.
int weekdayIndex(Day day);

// The Monday on or before the day.
Day weekStartOf(Day day);

Day addDays(Day day, int days);
Day addWeeks(Day day, int weeks);

// b - a in whole days (negative when b is before a).
int daysBetween(Day a, Day b);

// Whole weeks between the Mondays of a and b (negative when b is before a).
int weeksBetween(Day a, Day b);

// Mondays from the week of `from` in steps of one week while not after `to`;
// empty when `to` lies before that first Monday.
std::vector<Day> weekStarts(Day from, Day to);

// British day-month order for display: "4 Nov 2026".
std::string formatDate(Day day);

}  // namespace tarvolen::calendar
