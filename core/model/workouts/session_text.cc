/*
 * Formats amounts for titles and the step editor: times in minutes and seconds, distances in
 * metres below 1000 and in km from 1000 up.
 */
#include "core/model/workouts/session_text.h"

#include "core/numbers/rounding.h"

namespace tarvolen::model {

std::string titleKm(double km) { return numbers::formatShortest(numbers::roundToStep(km, 0.5)); }

std::string timeText(long seconds) {
  if (seconds % 60 == 0) return std::to_string(seconds / 60) + "′";
  if (seconds > 60) {
    long s = seconds % 60;
    // The seconds get a leading zero, so 65 gives "1′05″". An input of 0 takes the first branch
    // and gives "0′".
    return std::to_string(seconds / 60) + "′" + (s < 10 ? "0" : "") + std::to_string(s) + "″";
  }
  return std::to_string(seconds) + "″";
}

std::string workAmountText(const StepAmount& amount) {
  if (amount.timed()) return timeText(amount.value);
  // 1234 m rounds to "1.2 km" here, while exactAmountText shows it as "1.234 km".
  if (amount.value >= 1000)
    return numbers::formatShortest(numbers::roundToDecimals(static_cast<double>(amount.value) / 1000, 1)) + " km";
  return std::to_string(amount.value) + " m";
}

std::string exactAmountText(const StepAmount& amount) {
  if (amount.timed()) return timeText(amount.value);
  if (amount.value >= 1000) return numbers::formatShortest(static_cast<double>(amount.value) / 1000) + " km";
  return std::to_string(amount.value) + " m";
}

}  // namespace tarvolen::model
