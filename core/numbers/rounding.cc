#include "core/numbers/rounding.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>

namespace tarvolen::numbers {

namespace {

// Shortest decimal text of a non-negative finite value, without exponent.
std::string shortestFixed(double x) {
  char buf[400];
  auto res = std::to_chars(buf, buf + sizeof buf, x, std::chars_format::fixed);
  return std::string(buf, res.ptr);
}

// Adds one unit in the last place of a digit string ("1.99" -> "2.00", "9" -> "10").
void incrementDigits(std::string& s) {
  for (std::size_t i = s.size(); i-- > 0;) {
    if (s[i] == '.') continue;
    if (s[i] < '9') {
      ++s[i];
      return;
    }
    s[i] = '0';
  }
  s.insert(s.begin(), '1');
}

int decimalsOf(double step) {
  std::string s = shortestFixed(std::fabs(step));
  auto dot = s.find('.');
  return dot == std::string::npos ? 0 : static_cast<int>(s.size() - dot - 1);
}

}  // namespace

double roundHalfUp(double x) {
  if (!std::isfinite(x)) return x;
  double r = std::floor(x);
  // x - floor(x) is exact, so a tie is seen as a tie.
  return (x - r >= 0.5) ? r + 1.0 : r;
}

std::string formatFixed(double x, int decimals) {
  if (!std::isfinite(x)) return std::isnan(x) ? "nan" : (x > 0 ? "inf" : "-inf");
  if (decimals < 0) decimals = 0;
  bool negative = std::signbit(x);
  std::string digits = shortestFixed(std::fabs(x));
  auto dot = digits.find('.');
  std::string intPart = dot == std::string::npos ? digits : digits.substr(0, dot);
  std::string frac = dot == std::string::npos ? "" : digits.substr(dot + 1);

  std::string kept = frac.substr(0, std::min<std::size_t>(frac.size(), decimals));
  kept.append(decimals - kept.size(), '0');
  std::string out = decimals > 0 ? intPart + "." + kept : intPart;

  if (frac.size() > static_cast<std::size_t>(decimals)) {
    char next = frac[decimals];
    bool restNonZero = frac.find_first_not_of('0', decimals + 1) != std::string::npos;
    bool tie = next == '5' && !restNonZero;
    // Ties go towards +infinity: up in magnitude for positives, down for negatives.
    bool up = next > '5' || (next == '5' && (restNonZero || !negative));
    if (tie && negative) up = false;
    if (up) incrementDigits(out);
  }
  bool isZero = out.find_first_not_of("0.") == std::string::npos;
  return (negative && !isZero) ? "-" + out : out;
}

double roundToDecimals(double x, int decimals) {
  if (!std::isfinite(x)) return x;
  return std::strtod(formatFixed(x, decimals).c_str(), nullptr);
}

double floorCleaned(double x) {
  if (!std::isfinite(x)) return x;
  return std::floor(roundToDecimals(x, 9));
}

double roundToStep(double x, double step) {
  if (!std::isfinite(x) || !(step > 0)) return x;
  // Clean the quotient of representation noise first (0.15 / 0.1 is
  // 1.4999999999999998), so decimal ties stay ties.
  double q = roundHalfUp(roundToDecimals(x / step, 9));
  return roundToDecimals(q * step, decimalsOf(step));
}

std::string formatShortest(double x) {
  if (!std::isfinite(x)) return formatFixed(x, 0);
  char buf[64];
  auto res = std::to_chars(buf, buf + sizeof buf, x);
  std::string s(buf, res.ptr);
  return s == "-0" ? "0" : s;
}

}  // namespace tarvolen::numbers
