/*
 * Provides the text-based rounding. shortestFixedText gives the shortest round-trip digits in
 * fixed notation. The other functions round that text through formatFixed and read it back with
 * strtod, so 0.25 at one decimal becomes "0.3" and then 0.3.
 */
#include "core/numbers/text_rounding.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

#include "core/numbers/rounding.h"

namespace tarvolen::numbers {

std::string shortestFixedText(double x) {
  char buf[400];
  auto res = std::to_chars(buf, buf + sizeof buf, x, std::chars_format::fixed);
  return std::string(buf, res.ptr);
}

double roundToDecimalsByText(double x, int decimals) {
  if (!std::isfinite(x)) return x;
  return std::strtod(formatFixed(x, decimals).c_str(), nullptr);
}

int decimalsOfByText(double step) {
  std::string s = shortestFixedText(std::fabs(step));
  auto dot = s.find('.');
  return dot == std::string::npos ? 0 : static_cast<int>(s.size() - dot - 1);
}

double roundToStepByText(double x, double step) {
  if (!std::isfinite(x) || !(step > 0)) return x;
  double q = roundHalfUp(roundToDecimalsByText(x / step, 9));
  return roundToDecimalsByText(q * step, decimalsOfByText(step));
}

}  // namespace tarvolen::numbers
