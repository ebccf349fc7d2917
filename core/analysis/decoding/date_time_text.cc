/*
 * Converts between instants (double seconds since 1970) and date-time texts. parseDateTime reads
 * fixed-position digit fields, the separators and the optional seconds and zone, then lets
 * std::chrono reject dates that do not exist. Both writers go through fieldsText, and instantText
 * adds rounded milliseconds and a Z.
 */
#include "core/analysis/decoding/date_time_text.h"

#include <chrono>
#include <cmath>

namespace tarvolen::decoding {

namespace {

// Exactly `count` digits at `at`, as a number.
std::optional<int> digits(std::string_view s, std::size_t at, std::size_t count) {
  // The bounds check comes first, so callers can ask for fields past the end of a short text and
  // simply get empty.
  if (at + count > s.size()) return std::nullopt;
  int v = 0;
  for (std::size_t i = at; i < at + count; ++i) {
    if (s[i] < '0' || s[i] > '9') return std::nullopt;
    v = v * 10 + (s[i] - '0');
  }
  return v;
}

void appendPadded(std::string& out, long long value, int width) {
  std::string d = std::to_string(value);
  if (static_cast<int>(d.size()) < width) out.append(width - d.size(), '0');
  out += d;
}

// Whole seconds since 1970 to "YYYY-MM-DDTHH:MM:SS".
std::string fieldsText(long long seconds) {
  // Floor division puts instants before 1970 on the previous day: seconds = -1 gives days = -1 and
  // secOfDay = 86399, written as 23:59:59 of the day before.
  long long days = seconds >= 0 ? seconds / 86400 : -((-seconds + 86399) / 86400);
  long long secOfDay = seconds - days * 86400;
  std::chrono::year_month_day ymd{std::chrono::sys_days{std::chrono::days{days}}};
  std::string out;
  out.reserve(24);
  appendPadded(out, static_cast<int>(ymd.year()), 4);
  out += '-';
  appendPadded(out, static_cast<unsigned>(ymd.month()), 2);
  out += '-';
  appendPadded(out, static_cast<unsigned>(ymd.day()), 2);
  out += 'T';
  appendPadded(out, secOfDay / 3600, 2);
  out += ':';
  appendPadded(out, secOfDay / 60 % 60, 2);
  out += ':';
  appendPadded(out, secOfDay % 60, 2);
  return out;
}

}  // namespace

std::optional<Instant> parseDateTime(std::string_view s) {
  auto year = digits(s, 0, 4);
  auto month = digits(s, 5, 2);
  auto day = digits(s, 8, 2);
  auto hour = digits(s, 11, 2);
  auto minute = digits(s, 14, 2);
  if (!year || !month || !day || !hour || !minute) return std::nullopt;
  // The separators are checked only after all five digit fields have read, which guarantees at
  // least 16 characters, so indexes 4, 7, 10 and 13 exist.
  if (s[4] != '-' || s[7] != '-' || (s[10] != 'T' && s[10] != 't' && s[10] != ' ') || s[13] != ':') return std::nullopt;
  std::size_t at = 16;
  double second = 0;
  if (at < s.size() && s[at] == ':') {
    auto sec = digits(s, at + 1, 2);
    if (!sec) return std::nullopt;
    second = *sec;
    at += 3;
    if (at < s.size() && s[at] == '.') {
      ++at;
      double scale = 0.1;
      std::size_t begin = at;
      // Each fraction digit adds at its decimal place: ".25" adds 0.2 then 0.05. A dot with no
      // digits after it is rejected just below.
      while (at < s.size() && s[at] >= '0' && s[at] <= '9') {
        second += (s[at] - '0') * scale;
        scale /= 10;
        ++at;
      }
      if (at == begin) return std::nullopt;
    }
  }
  long long offsetS = 0;
  if (at < s.size()) {
    char c = s[at];
    if ((c == 'Z' || c == 'z') && at + 1 == s.size()) {
      ++at;
    } else if (c == '+' || c == '-') {
      auto oh = digits(s, at + 1, 2);
      std::size_t mAt = at + 3;
      if (mAt < s.size() && s[mAt] == ':') ++mAt;
      auto om = digits(s, mAt, 2);
      // The offset must end the text; both +05:30 and +0530 give 19800 seconds.
      if (!oh || !om || mAt + 2 != s.size() || *oh > 23 || *om > 59) return std::nullopt;
      offsetS = (*oh * 3600LL + *om * 60LL) * (c == '-' ? -1 : 1);
      at = s.size();
    } else {
      return std::nullopt;
    }
  }
  if (at != s.size()) return std::nullopt;
  if (*hour > 23 || *minute > 59 || second >= 61) return std::nullopt;
  std::chrono::year_month_day ymd{std::chrono::year{*year}, std::chrono::month{static_cast<unsigned>(*month)},
                                  std::chrono::day{static_cast<unsigned>(*day)}};
  if (!ymd.ok()) return std::nullopt;
  long long days = std::chrono::sys_days{ymd}.time_since_epoch().count();
  // The offset is subtracted to reach UTC, so 10:00+02:00 gives 08:00 UTC. The fraction is added
  // after the whole seconds are converted, so it is kept.
  return static_cast<Instant>(days * 86400 + *hour * 3600LL + *minute * 60LL - offsetS) + second;
}

std::string wallClockText(Instant instant, long long offsetS) {
  return fieldsText(static_cast<long long>(std::floor(instant)) + offsetS);
}

std::string instantText(Instant instant) {
  double whole = std::floor(instant);
  // A fraction such as 0.9996 rounds to 1000 ms; the carry below moves it into the seconds, so the
  // text shows .000 of the next second.
  long long ms = static_cast<long long>(std::llround((instant - whole) * 1000));
  long long seconds = static_cast<long long>(whole);
  if (ms >= 1000) {
    seconds += 1;
    ms -= 1000;
  }
  std::string out = fieldsText(seconds);
  out += '.';
  appendPadded(out, ms, 3);
  out += 'Z';
  return out;
}

}  // namespace tarvolen::decoding
