/*
 * Turns fields of a function's JSON argument object into calendar days and bounded whole numbers,
 * and computed days back into ISO text, each as a std::expected whose error is the text shown to
 * the caller. dateArg looks up its key and defers to dateValue, which accepts only a JSON text and
 * runs it through the strict parseDate. wholeArg accepts integral JSON numbers, including floats
 * with no fraction, within ±kMaxWholeArg. shiftedIso bounds the shift before adding days and
 * passes the result to isoResult, which refuses days outside the four-digit years.
 */
#include "core/calendar/date_args.h"

#include <cmath>

namespace tarvolen::calendar {

std::expected<Day, std::string> dateValue(const Json& value, std::string_view what) {
  if (!value.is_string()) return std::unexpected(std::string(what) + " must be a date text");
  const auto& text = value.get_ref<const std::string&>();
  auto day = parseDate(text);
  // The message quotes the text as given, e.g. invalid date '2026-02-30', since parseDate refuses
  // days that would roll into the next month.
  if (!day) return std::unexpected("invalid date '" + text + "'");
  return *day;
}

std::expected<Day, std::string> dateArg(const Json& args, std::string_view key) {
  auto it = args.find(key);
  if (it == args.end()) return std::unexpected(std::string(key) + " must be a date text");
  return dateValue(*it, key);
}

std::expected<long long, std::string> wholeArg(const Json& args, std::string_view key) {
  auto it = args.find(key);
  std::string error = std::string(key) + " must be a whole number";
  if (it == args.end()) return std::unexpected(error);
  if (it->is_number_integer()) {
    // Unsigned values above the signed range are refused by the bound check.
    if (it->is_number_unsigned() && it->get<unsigned long long>() > static_cast<unsigned long long>(kMaxWholeArg))
      return std::unexpected(error);
    long long v = it->get<long long>();
    if (v < -kMaxWholeArg || v > kMaxWholeArg) return std::unexpected(error);
    return v;
  }
  // A float such as 3.0 passes and becomes 3, while 3.5, NaN and infinities are refused; the ±1e9
  // bound also keeps the cast to long long in range.
  if (it->is_number_float()) {
    double d = it->get<double>();
    if (!std::isfinite(d) || std::floor(d) != d || std::fabs(d) > static_cast<double>(kMaxWholeArg))
      return std::unexpected(error);
    return static_cast<long long>(d);
  }
  return std::unexpected(error);
}

std::expected<std::string, std::string> isoResult(Day day) {
  if (!inRange(day)) return std::unexpected("date out of range");
  return toIso(day);
}

std::expected<std::string, std::string> shiftedIso(Day day, long long days) {
  // Any shift beyond ten thousand years leaves the four-digit range anyway;
  // refusing it first keeps the day arithmetic far from overflow.
  constexpr long long kMaxShift = 3'700'000;
  if (days < -kMaxShift || days > kMaxShift) return std::unexpected("date out of range");
  // Once inside ±3,700,000 the count fits in int, so the narrowing cast cannot wrap.
  return isoResult(addDays(day, static_cast<int>(days)));
}

}  // namespace tarvolen::calendar
