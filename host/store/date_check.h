#pragma once
// The store's date check. It reads a date exactly as the core reads a stored
// date (calendar::parseStoredDate): a year of four digits or a sign and three
// digits, month 1-12 and day 1-31 whatever the month, a day past the month's
// end counting into the next month ("2026-02-31" is 2026-03-03). It keeps
// malformed text and impossible months or days out of the database; the core
// reads what passes as the same day.
#include <cstdint>
#include <optional>
#include <string_view>

namespace tarvolen::host {

// Days from 1970-01-01 of a date that passes; empty when it does not.
std::optional<std::int64_t> hostDayNumber(std::string_view text);

bool isHostDate(std::string_view text);
// Passes the date check and falls on a Monday.
bool isHostMonday(std::string_view text);

}  // namespace tarvolen::host
