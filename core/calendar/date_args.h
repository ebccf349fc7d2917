#pragma once
// Reading dates and day/week counts from a core function's argument object,
// with the error texts the caller shows. Used by every binding that takes dates.
#include <expected>
#include <string>
#include <string_view>

#include "core/calendar/dates.h"
#include "core/json.h"

namespace tarvolen::calendar {

// The date under `key`: "{key} must be a date text" when absent or not a text,
// "invalid date '{text}'" when it is not a real calendar date.
std::expected<Day, std::string> dateArg(const Json& args, std::string_view key);

// A date value already taken out of a JSON document (same texts, `what` names it).
std::expected<Day, std::string> dateValue(const Json& value, std::string_view what);

// A whole number under `key` (an integral JSON number, e.g. 3 or 3.0) within
// ±kMaxWholeArg: else "{key} must be a whole number".
inline constexpr long long kMaxWholeArg = 1'000'000'000;
std::expected<long long, std::string> wholeArg(const Json& args, std::string_view key);

// The ISO text of a computed day, or "date out of range" when it has no
// four-digit year.
std::expected<std::string, std::string> isoResult(Day day);

// The ISO text of `day` moved by `days` (any sign), or "date out of range".
std::expected<std::string, std::string> shiftedIso(Day day, long long days);

}  // namespace tarvolen::calendar
