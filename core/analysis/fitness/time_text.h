#pragma once
// Times as the fitness card reads and writes them: the time entry of every
// finish-time field, race results and the chart's hours:minutes.
#include <optional>
#include <string>
#include <string_view>

namespace tarvolen::fitness {

// A typed time: two or three colon-separated groups of digits ("m:ss" or
// "h:mm:ss"), every group after the first below 60, folded as base-60
// seconds. Anything else (blanks, signs, one group, four groups) is none.
std::optional<double> parseTimeEntry(std::string_view text);

// A race result: "h:mm:ss" from one hour, else "mm:ss" with two-digit
// minutes ("19:08", "05:30"); seconds rounded.
std::string resultTime(double seconds);

// "h:mm" with the minutes rounded: 10,830 s -> "3:01".
std::string hoursMinutes(double seconds);

}  // namespace tarvolen::fitness
