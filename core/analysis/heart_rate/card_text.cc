/*
 * Builds the JSON text pieces the cards join into running text. It also formats shares as whole
 * percentages and zone times as whole minutes or as hours and minutes.
 */
#include "core/analysis/heart_rate/card_text.h"

#include <cmath>

#include "core/numbers/rounding.h"

namespace tarvolen::heart_rate {

Json plainText(std::string text) { return Json{{"text", std::move(text)}}; }
Json boldText(std::string text) { return Json{{"text", std::move(text)}, {"bold", true}}; }
Json mutedText(std::string text) { return Json{{"text", std::move(text)}, {"muted", true}}; }

Json methodLink(std::string text, std::string_view method, Json params) {
  return Json{{"text", std::move(text)}, {"method", method}, {"params", std::move(params)}};
}

std::string percentText(double share) {
  // Rounding to six decimals first removes float error, so a product meant to land on .5 but
  // stored just below it still rounds up.
  return numbers::formatFixed(numbers::roundHalfUp(numbers::roundToDecimals(share * 100, 6)), 0) + " %";
}

std::string zoneTimeText(double seconds) {
  long minutes = std::isfinite(seconds) && seconds > 0 ? static_cast<long>(numbers::roundHalfUp(seconds / 60)) : 0;
  // Minutes are rounded before the hour test: 3,576 s is 59.6 minutes, rounds to 60 and gives "1 h
  // 00"; 3,900 s gives "1 h 05".
  if (minutes < 60) return std::to_string(minutes) + "\u2032";
  long m = minutes % 60;
  return std::to_string(minutes / 60) + " h " + (m < 10 ? "0" : "") + std::to_string(m);
}

}  // namespace tarvolen::heart_rate
