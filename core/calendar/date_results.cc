#include "core/calendar/date_results.h"

namespace tarvolen::calendar {

std::expected<std::string, std::string> isoResult(Day day) {
  if (!inRange(day)) return std::unexpected("date out of range");
  return toIso(day);
}

std::expected<std::string, std::string> shiftedIso(Day day, long long days) {
  // Any shift beyond ten thousand years leaves the four-digit range anyway;
  // refusing it first keeps the day arithmetic far from overflow.
  constexpr long long kMaxShift = 3'700'000;
  if (days < -kMaxShift || days > kMaxShift) return std::unexpected("date out of range");
  return isoResult(addDays(day, static_cast<int>(days)));
}

}  // namespace tarvolen::calendar
