#include "host/store/date_check.h"

#include <vector>

namespace tarvolen::host {

namespace {

// A whole number with an optional sign, digits only otherwise.
std::optional<std::int64_t> parseSigned(std::string_view s) {
  bool negative = false;
  if (!s.empty() && (s.front() == '+' || s.front() == '-')) {
    negative = s.front() == '-';
    s.remove_prefix(1);
  }
  if (s.empty()) return std::nullopt;
  std::int64_t value = 0;
  for (char c : s) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
  }
  return negative ? -value : value;
}

// Days from 1970-01-01 to the first of the month, proleptic Gregorian.
std::int64_t daysToMonthStart(std::int64_t year, std::int64_t month) {
  // Counting years from March puts the leap day at the end of the year.
  year -= month <= 2 ? 1 : 0;
  const std::int64_t era = (year >= 0 ? year : year - 399) / 400;
  const std::int64_t yearOfEra = year - era * 400;
  const std::int64_t dayOfYear = (153 * (month > 2 ? month - 3 : month + 9) + 2) / 5;
  const std::int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
  return era * 146097 + dayOfEra - 719468;
}

}  // namespace

std::optional<std::int64_t> hostDayNumber(std::string_view text) {
  std::vector<std::string_view> parts;
  std::size_t start = 0;
  for (;;) {
    std::size_t dash = text.find('-', start);
    parts.push_back(text.substr(start, dash == std::string_view::npos ? std::string_view::npos : dash - start));
    if (dash == std::string_view::npos) break;
    start = dash + 1;
  }
  if (parts.size() != 3 || parts[0].size() != 4 || parts[1].size() != 2 || parts[2].size() != 2) return std::nullopt;
  auto year = parseSigned(parts[0]);
  auto month = parseSigned(parts[1]);
  auto day = parseSigned(parts[2]);
  if (!year || !month || !day) return std::nullopt;
  if (*month < 1 || *month > 12 || *day < 1 || *day > 31) return std::nullopt;
  return daysToMonthStart(*year, *month) + (*day - 1);
}

bool isHostDate(std::string_view text) { return hostDayNumber(text).has_value(); }

bool isHostMonday(std::string_view text) {
  auto days = hostDayNumber(text);
  if (!days) return false;
  std::int64_t remainder = *days % 7;
  if (remainder < 0) remainder += 7;
  // 1970-01-05 (day 4) was a Monday.
  return remainder == 4;
}

}  // namespace tarvolen::host
