#include "core/calendar/dates.h"

#include <algorithm>
#include <array>

namespace tarvolen::calendar {

namespace {

constexpr std::array<const char*, 12> kMonthShort = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                     "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

// Digits only, as a number; nullopt on any other character.
std::optional<int> readDigits(std::string_view s) {
  int value = 0;
  for (char c : s) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
  }
  return value;
}

// A value of 0..9999 with leading zeros to `width` digits (at most 4).
void appendPadded(std::string& out, int value, int width) {
  if (value < 0 || value > 9999) {  // outside the ISO range: as the number reads
    std::string digits = std::to_string(value);
    if (static_cast<int>(digits.size()) < width) out.append(width - digits.size(), '0');
    out += digits;
    return;
  }
  char digits[4] = {static_cast<char>('0' + value / 1000), static_cast<char>('0' + value / 100 % 10),
                    static_cast<char>('0' + value / 10 % 10), static_cast<char>('0' + value % 10)};
  int shown = std::max(width, value >= 1000 ? 4 : value >= 100 ? 3 : value >= 10 ? 2 : 1);
  out.append(digits + 4 - shown, shown);
}

}  // namespace

std::optional<Day> parseDate(std::string_view text) {
  // Four digits of year only: a signed year is no date a user types.
  if (text.empty() || text.front() == '+' || text.front() == '-') return std::nullopt;
  auto day = parseStoredDate(text);
  if (!day) return std::nullopt;
  // A day that rolled over into the next month was not a real date: the
  // parsed day must still be the written day of the written month.
  auto written = readDigits(text.substr(8, 2));
  if (static_cast<unsigned>(std::chrono::year_month_day{*day}.day()) != static_cast<unsigned>(*written)) {
    return std::nullopt;
  }
  return day;
}

std::optional<Day> parseStoredDate(std::string_view text) {
  if (text.size() != 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
  std::string_view yearText = text.substr(0, 4);
  bool negative = yearText.front() == '-';
  if (negative || yearText.front() == '+') yearText.remove_prefix(1);
  auto y = readDigits(yearText);
  auto m = readDigits(text.substr(5, 2));
  auto d = readDigits(text.substr(8, 2));
  if (!y || !m || !d || *m < 1 || *m > 12 || *d < 1 || *d > 31) return std::nullopt;
  std::chrono::year_month_day first{std::chrono::year{negative ? -*y : *y},
                                    std::chrono::month{static_cast<unsigned>(*m)}, std::chrono::day{1}};
  return Day{first} + std::chrono::days{*d - 1};
}

bool inRange(Day day) {
  std::chrono::year_month_day ymd{day};
  int y = static_cast<int>(ymd.year());
  return y >= kMinYear && y <= kMaxYear;
}

std::string toIso(Day day) {
  std::chrono::year_month_day ymd{day};
  std::string out;
  out.reserve(10);
  appendPadded(out, static_cast<int>(ymd.year()), 4);
  out += '-';
  appendPadded(out, static_cast<int>(static_cast<unsigned>(ymd.month())), 2);
  out += '-';
  appendPadded(out, static_cast<int>(static_cast<unsigned>(ymd.day())), 2);
  return out;
}

int weekdayIndex(Day day) {
  // iso_encoding: Monday 1 ... Sunday 7.
  return static_cast<int>(std::chrono::weekday{day}.iso_encoding()) - 1;
}

Day weekStartOf(Day day) { return day - std::chrono::days{weekdayIndex(day)}; }

Day addDays(Day day, int days) { return day + std::chrono::days{days}; }

Day addWeeks(Day day, int weeks) { return day + std::chrono::days{7LL * weeks}; }

int daysBetween(Day a, Day b) { return static_cast<int>((b - a).count()); }

int weeksBetween(Day a, Day b) { return daysBetween(weekStartOf(a), weekStartOf(b)) / 7; }

std::vector<Day> weekStarts(Day from, Day to) {
  std::vector<Day> out;
  for (Day w = weekStartOf(from); w <= to; w = addWeeks(w, 1)) out.push_back(w);
  return out;
}

std::string formatDate(Day day) {
  std::chrono::year_month_day ymd{day};
  std::string out = std::to_string(static_cast<unsigned>(ymd.day()));
  out += ' ';
  out += kMonthShort[static_cast<unsigned>(ymd.month()) - 1];
  out += ' ';
  appendPadded(out, static_cast<int>(ymd.year()), 4);
  return out;
}

}  // namespace tarvolen::calendar
