#pragma once
// Weekday names, Monday first (index 0 = Monday, as in a session's day index).
#include <array>
#include <string_view>

namespace tarvolen::calendar {

inline constexpr std::array<std::string_view, 7> kWeekdayNames = {"Monday", "Tuesday",  "Wednesday", "Thursday",
                                                                  "Friday", "Saturday", "Sunday"};
inline constexpr std::array<std::string_view, 7> kWeekdayShort = {"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"};
// The two-letter forms of the calendar widget.
inline constexpr std::array<std::string_view, 7> kWeekdayMini = {"Mo", "Tu", "We", "Th", "Fr", "Sa", "Su"};

}  // namespace tarvolen::calendar
