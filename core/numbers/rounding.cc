#include "core/numbers/rounding.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <string>

#include "core/numbers/text_rounding.h"

namespace tarvolen::numbers {

namespace {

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

// 10^d for d in 0..15, each exact as a double.
constexpr double kPowersOfTen[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
constexpr int kMaxFastDecimals = 15;
// Below this, y × 10^d is off its true value by far less than 0.25 and every
// integer in play (2n + 1 included) is exact.
constexpr double kMaxFastScaled = 0x1p49;

double unitInLastPlace(double y) { return std::nextafter(y, INFINITY) - y; }

// The text rounding of y ≥ 0 at d decimals as a count of 10^-d, worked out on
// the binary value; none where only the text can tell.
//
// The text path rounds S, the shortest decimal that reads back as y. With
// r = ⌊y·10^d⌋ the question is only how S lies against the midpoint
// m = (r + ½)·10^-d. Let md be the double nearest m (one correctly rounded
// division of exact integers). When md ≠ y, m does not read back as y, so the
// whole interval of decimals that do (S among them) lies on y's side of m.
// When md = y, m reads back as y: if a decimal with d places does too, S has at
// most d places and rounds to itself; otherwise, when the doubles around y are
// closer than half a unit of the (d+1)th place, m is the only decimal of d + 1
// places that reads back as y, so S = m, a tie.
std::optional<double> fastScaledRounding(double y, int d, bool negative) {
  if (d < 0 || d > kMaxFastDecimals) return std::nullopt;
  double p = kPowersOfTen[d];
  double t = y * p;
  if (!(t < kMaxFastScaled)) return std::nullopt;
  double r = std::floor(t);
  double md = (2 * r + 1) / (2 * p);
  if (y < md) return r;
  if (y > md) return r + 1;
  if (r / p == y) return r;
  if ((r + 1) / p == y) return r + 1;
  if (unitInLastPlace(y) * p * 10 < 0.5) return negative ? r : r + 1;  // a tie goes towards +infinity
  return std::nullopt;
}

// Fractional digits of the shortest decimal form of |step|: the fewest d for
// which a decimal of d places reads back as it.
int decimalsOf(double step) {
  double y = std::fabs(step);
  for (int d = 0; d <= kMaxFastDecimals; ++d) {
    double p = kPowersOfTen[d];
    double t = y * p;
    if (!(t < kMaxFastScaled)) break;
    double r = std::floor(t);
    if (r / p == y || (r + 1) / p == y) return d;
  }
  return decimalsOfByText(step);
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
  std::string digits = shortestFixedText(std::fabs(x));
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
  if (decimals < 0) decimals = 0;
  bool negative = std::signbit(x);
  std::optional<double> n = fastScaledRounding(std::fabs(x), decimals, negative);
  if (!n) return roundToDecimalsByText(x, decimals);
  if (*n == 0) return 0.0;  // the text "0.0" reads back without a sign
  double magnitude = *n / kPowersOfTen[decimals];
  return negative ? -magnitude : magnitude;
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
