/*
 * Parses typed "m:ss" or "h:mm:ss" times into seconds, and formats seconds as race results and as
 * hours:minutes. Seconds and minutes are rounded half up. A non-finite or negative time is treated
 * as zero.
 */
#include "core/analysis/fitness/time_text.h"

#include <cmath>

#include "core/numbers/rounding.h"

namespace tarvolen::fitness {

namespace {

std::string twoDigits(long v) { return (v < 10 ? "0" : "") + std::to_string(v); }

long wholeSeconds(double seconds) {
  if (!std::isfinite(seconds) || seconds < 0) return 0;
  return static_cast<long>(numbers::roundHalfUp(seconds));
}

}  // namespace

std::optional<double> parseTimeEntry(std::string_view text) {
  double total = 0;
  int groups = 0;
  std::size_t i = 0;
  while (true) {
    std::size_t start = i;
    double group = 0;
    // A group longer than this is no time anyone types; it also keeps the sum exact.
    while (i < text.size() && text[i] >= '0' && text[i] <= '9' && i - start < 9) group = group * 10 + (text[i++] - '0');
    if (i == start) return std::nullopt;
    // Only the first group is unbounded: "75:00" gives 4,500 s.
    if (groups > 0 && group >= 60) return std::nullopt;
    // Example: "1:02:03" folds to 1, then 62, then 3,723 s.
    total = total * 60 + group;
    ++groups;
    if (i == text.size()) break;
    // A fourth group is refused. A trailing colon as in "5:" leaves an empty group, which the
    // check on empty groups rejects.
    if (text[i] != ':' || groups == 3) return std::nullopt;
    ++i;
  }
  if (groups < 2) return std::nullopt;
  return total;
}

std::string resultTime(double seconds) {
  long total = wholeSeconds(seconds);
  // Example: 3,725 s gives "1:02:05", and 330 s gives "05:30".
  long h = total / 3600, m = total / 60 % 60, s = total % 60;
  if (h > 0) return std::to_string(h) + ":" + twoDigits(m) + ":" + twoDigits(s);
  return twoDigits(m) + ":" + twoDigits(s);
}

std::string hoursMinutes(double seconds) {
  // Example: 5,370 s is 89.5 minutes, which rounds to 90 and gives "1:30".
  long minutes = std::isfinite(seconds) && seconds > 0 ? static_cast<long>(numbers::roundHalfUp(seconds / 60)) : 0;
  return std::to_string(minutes / 60) + ":" + twoDigits(minutes % 60);
}

}  // namespace tarvolen::fitness
