#pragma once
// Computed days as function results: the ISO text, or "date out of range" when
// a day leaves the four-digit years.
#include <expected>
#include <string>

#include "core/calendar/dates.h"

namespace tarvolen::calendar {

// The ISO text of a computed day, or "date out of range" when it has no
// four-digit year.
std::expected<std::string, std::string> isoResult(Day day);

// The ISO text of `day` moved by `days` (any sign), or "date out of range".
std::expected<std::string, std::string> shiftedIso(Day day, long long days);

}  // namespace tarvolen::calendar
