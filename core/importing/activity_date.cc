/*
 * Reads a Strava "Activity Date" cell in one of two shapes. For the month-word shape it builds the
 * instant itself, as seconds since 1970-01-01 UTC with no zone offset applied. For the ISO shape
 * it checks only the opening pattern and hands the whole text to decoding::parseDateTime. A text
 * that gets far enough to count as the month-word shape never falls back to the ISO check.
 */
#include "core/importing/activity_date.h"

#include <array>
#include <chrono>
#include <string>

#include "core/analysis/decoding/date_time_text.h"

namespace tarvolen::importing {

namespace {

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isLower(char c) { return c >= 'a' && c <= 'z'; }
char lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

std::string_view trim(std::string_view s) {
  while (!s.empty() && isSpace(s.front())) s.remove_prefix(1);
  while (!s.empty() && isSpace(s.back())) s.remove_suffix(1);
  return s;
}

// A cursor over the text for the month-word form.
struct Cursor {
  std::string_view s;
  std::size_t at = 0;

  bool done() const { return at >= s.size(); }
  bool take(char c) {
    if (at < s.size() && s[at] == c) return ++at, true;
    return false;
  }
  bool spaces() {
    std::size_t from = at;
    while (at < s.size() && isSpace(s[at])) ++at;
    return at > from;
  }
  // minDigits..maxDigits digits as a number.
  std::optional<int> number(std::size_t minDigits, std::size_t maxDigits) {
    std::size_t from = at;
    int v = 0;
    while (at < s.size() && isDigit(s[at]) && at - from < maxDigits) v = v * 10 + (s[at++] - '0');
    // Fewer than minDigits fails, and so does a longer run: number(4, 4) on "20255" stops after
    // four digits, sees a fifth and gives empty rather than splitting the run.
    if (at - from < minDigits || (at < s.size() && isDigit(s[at]))) return std::nullopt;
    return v;
  }
};

// The "form recognised" answer and its value: a recognised form with a month
// word outside the list still gives empty.
struct MonthForm {
  bool matched = false;
  std::optional<decoding::Instant> instant;
};

MonthForm monthWordForm(std::string_view text) {
  static constexpr std::array<std::string_view, 12> kMonths = {"jan", "feb", "mar", "apr", "may", "jun",
                                                               "jul", "aug", "sep", "oct", "nov", "dec"};
  Cursor c{text};
  if (text.size() < 3) return {};
  std::string word;
  for (int i = 0; i < 3; ++i) {
    char ch = text[i];
    // Only the first three letters pick the month. The loop below skips further lowercase letters,
    // so "March" and "Sept." match, while "MARCH" stops at 'C' and then fails for want of a space.
    if (!((ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z'))) return {};
    word += lower(ch);
  }
  c.at = 3;
  while (!c.done() && isLower(text[c.at])) ++c.at;
  c.take('.');
  if (!c.spaces()) return {};
  auto day = c.number(1, 2);
  if (!day) return {};
  c.take(',');
  if (!c.spaces()) return {};
  auto year = c.number(4, 4);
  if (!year) return {};
  c.take(',');
  if (!c.spaces()) return {};
  auto hour = c.number(1, 2);
  if (!hour || !c.take(':')) return {};
  auto minute = c.number(2, 2);
  if (!minute || !c.take(':')) return {};
  auto second = c.number(2, 2);
  if (!second) return {};
  c.spaces();
  std::optional<bool> pm;
  // An AM/PM marker in either letter case is taken only when two characters remain; without one
  // the hour is read as a 24-hour value.
  if (c.at + 2 <= text.size()) {
    char a = lower(text[c.at]);
    char m = lower(text[c.at + 1]);
    if ((a == 'a' || a == 'p') && m == 'm') {
      pm = a == 'p';
      c.at += 2;
    }
  }
  if (!c.done()) return {};
  MonthForm out;
  out.matched = true;
  std::size_t month = 0;
  while (month < kMonths.size() && kMonths[month] != word) ++month;
  // From here the form counts as recognised. An unknown month word, an out-of-range time or an
  // impossible day such as "Feb 30" gives an empty instant, and no other form is tried.
  if (month == kMonths.size()) return out;
  int h = *hour;
  // 12 AM gives 0, 12 PM gives 12, and 7 PM gives 7 % 12 + 12 = 19.
  if (pm) h = h % 12 + (*pm ? 12 : 0);
  if (h > 23 || *minute > 59 || *second > 59) return out;
  std::chrono::year_month_day ymd{std::chrono::year{*year}, std::chrono::month{static_cast<unsigned>(month + 1)},
                                  std::chrono::day{static_cast<unsigned>(*day)}};
  if (!ymd.ok()) return out;
  long long days = std::chrono::sys_days{ymd}.time_since_epoch().count();
  // For 7:15:00 PM the time part adds 19 * 3600 + 15 * 60 + 0 = 69300 seconds to the day's start.
  out.instant = static_cast<decoding::Instant>(days * 86400 + h * 3600LL + *minute * 60LL + *second);
  return out;
}

// "2025-3-4 19:15" passes, since month, day, hour and minute may have any digit count; seconds,
// zone and validity are left to parseDateTime.
bool startsLikeIsoDateTime(std::string_view s) {
  // YYYY-M…-D…, then T or space, hours ":" minutes.
  if (s.size() < 5 || !isDigit(s[0]) || !isDigit(s[1]) || !isDigit(s[2]) || !isDigit(s[3]) || s[4] != '-') return false;
  std::size_t at = 5;
  auto digits = [&]() {
    std::size_t from = at;
    while (at < s.size() && isDigit(s[at])) ++at;
    return at > from;
  };
  if (!digits() || at >= s.size() || s[at++] != '-' || !digits()) return false;
  if (at >= s.size() || (s[at] != 'T' && s[at] != ' ')) return false;
  ++at;
  return digits() && at < s.size() && s[at++] == ':' && digits();
}

}  // namespace

std::optional<decoding::Instant> parseActivityDate(std::string_view text) {
  text = trim(text);
  MonthForm month = monthWordForm(text);
  if (month.matched) return month.instant;
  if (!startsLikeIsoDateTime(text)) return std::nullopt;
  // With "Z" or an offset the text is read as written; otherwise as UTC,
  // which is what the date-time reader does with a zone-less text.
  return decoding::parseDateTime(text);
}

}  // namespace tarvolen::importing
