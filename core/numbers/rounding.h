#pragma once
// Rounding and number display used everywhere a figure is shown or stored.
// "Rounded" always means to the nearest with ties going up (towards +infinity);
// printf's precision rounds exact binary ties to even and is never used for display.
#include <string>

namespace tarvolen::numbers {

// Nearest whole number, ties up: 2.5 -> 3, -2.5 -> -2.
double roundHalfUp(double x);

// Nearest multiple of `step` (e.g. 0.1, 0.5, 5), ties up. `step` must be > 0.
double roundToStep(double x, double step);

// Largest whole number not above x, after cleaning x of binary noise to 9
// decimals, so a count like 0.7 * 3 / 0.7 (2.9999999999999996) floors to 3.
double floorCleaned(double x);

// Rounded to `decimals` places (0..9 in use), ties up, as on the shortest
// decimal text (0.25 -> 0.3 and 1.005 -> 1.01, as a reader expects), exactly
// equal to roundToDecimalsByText (text_rounding.h) but worked out on the
// binary value; the text is built only where the two could part.
double roundToDecimals(double x, int decimals);

// Fixed-point text with exactly `decimals` places after the same rounding:
// formatFixed(0.25, 1) == "0.3", formatFixed(2, 2) == "2.00".
std::string formatFixed(double x, int decimals);

// Shortest text of a number: integers without a fraction ("150"), otherwise
// the shortest round-trip form ("150.5").
std::string formatShortest(double x);

}  // namespace tarvolen::numbers
