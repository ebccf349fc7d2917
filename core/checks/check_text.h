#pragma once
// How the checks write names, numbers, dates and comparisons in their texts.
#include <string>
#include <string_view>

#include "core/calendar/dates.h"

namespace tarvolen::checks {

// A name in curly quotes: “Base”.
std::string inQuotes(std::string_view name);

// A whole number, rounded half up after cleaning binary noise: 41.5 -> "42".
double wholeCleaned(double x);
std::string whole(double x);

// A number to one decimal, rounded half up: "21.1", "20.0".
std::string oneDecimal(double x);

// "1 week" / "3 weeks".
std::string countOf(long n, std::string_view singular, std::string_view plural);

// "2 Nov 2026 – 15 Nov 2026": the first Monday and the Sunday of the last week.
std::string weekRange(calendar::Day firstMonday, calendar::Day lastMonday);

// A time as h:mm:ss from one hour up, m:ss below (seconds rounded).
std::string clockTime(double seconds);

// The percentage by which `value` lies above `reference`, rounded as `whole`:
// 115 vs 100 -> 15, 22.1 vs 20 -> 11.
long percentAbove(double value, double reference);

// a > b, ignoring binary noise (a ratio of exactly 1.1 computed as
// 1.1000000000000001 is not above 1.1). Every threshold of the checks is
// compared this way, so a value exactly at a limit never fires.
bool above(double a, double b);

}  // namespace tarvolen::checks
