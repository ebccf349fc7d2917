#pragma once
// Rounding done on decimal text: the shortest decimal form of a number rounded
// digit by digit, ties up. It is the definition the rounding of rounding.h
// must equal (that one works on the binary value and reaches for this only
// where the two could part), and the oracle of its tests and fuzz target.
#include <string>

namespace tarvolen::numbers {

// The shortest round-trip decimal text of a non-negative finite value, fixed notation.
std::string shortestFixedText(double x);

// formatFixed's text read back as a number.
double roundToDecimalsByText(double x, int decimals);

// The nearest multiple of `step`, ties up, on decimal text throughout.
double roundToStepByText(double x, double step);

// Fractional digits of the shortest decimal text of |step|.
int decimalsOfByText(double step);

}  // namespace tarvolen::numbers
