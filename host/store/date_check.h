#pragma once
// The host's own date check for stored plan records. It is deliberately lenient
// about month lengths ("2026-02-31" passes and counts as 2026-03-03) because the
// presentation layer owns the calendar; it only keeps malformed text and
// impossible months or days out of the database.
#include <cstdint>
#include <optional>
#include <string_view>

namespace tarvolen::host {

// Days from 1970-01-01 of a text "YYYY-MM-DD": three parts split at '-' of 4, 2
// and 2 characters; a year of four digits or a sign and three digits; month
// 1-12; day 1-31, a day past the month's end counting into the next month.
// Empty when the text does not pass.
std::optional<std::int64_t> hostDayNumber(std::string_view text);

bool isHostDate(std::string_view text);
// Passes the date check and falls on a Monday.
bool isHostMonday(std::string_view text);

}  // namespace tarvolen::host
