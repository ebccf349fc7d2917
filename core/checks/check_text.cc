/*
 * Formats names, numbers, times and week ranges for the checks' texts and compares thresholds with
 * a tolerance. whole and percentAbove share wholeCleaned, which rounds to six decimals before
 * rounding half up; clockTime rounds to whole seconds and treats negatives as zero; above requires
 * a margin scaled to the compared value.
 */
#include "core/checks/check_text.h"

#include <cmath>

#include "core/numbers/rounding.h"

namespace tarvolen::checks {

std::string inQuotes(std::string_view name) { return "\u201c" + std::string(name) + "\u201d"; }

// Binary noise is cleaned first (to 6 decimals), so a computed 10.499999999999998
// that stands for 10.5 shows as 11, as a reader expects.
double wholeCleaned(double x) { return numbers::roundHalfUp(numbers::roundToDecimals(x, 6)); }

std::string whole(double x) { return numbers::formatFixed(wholeCleaned(x), 0); }

std::string oneDecimal(double x) { return numbers::formatFixed(x, 1); }

std::string countOf(long n, std::string_view singular, std::string_view plural) {
  return std::to_string(n) + " " + std::string(n == 1 ? singular : plural);
}

std::string weekRange(calendar::Day firstMonday, calendar::Day lastMonday) {
  return calendar::formatDate(firstMonday) + " \u2013 " + calendar::formatDate(calendar::addDays(lastMonday, 6));
}

std::string clockTime(double seconds) {
  long total = static_cast<long>(numbers::roundHalfUp(seconds));
  if (total < 0) total = 0;
  // 3725.4 s rounds to 3725 and shows as 1:02:05; 125 s shows as 2:05.
  long h = total / 3600, m = total / 60 % 60, s = total % 60;
  auto two = [](long v) { return (v < 10 ? "0" : "") + std::to_string(v); };
  if (h > 0) return std::to_string(h) + ":" + two(m) + ":" + two(s);
  return std::to_string(m) + ":" + two(s);
}

long percentAbove(double value, double reference) {
  return static_cast<long>(wholeCleaned((value / reference - 1) * 100));
}

// The margin is 1e-9 for |b| up to 1 and grows with |b| above that, so large limits get a
// proportional tolerance.
bool above(double a, double b) { return a - b > 1e-9 * std::max(1.0, std::fabs(b)); }

}  // namespace tarvolen::checks
