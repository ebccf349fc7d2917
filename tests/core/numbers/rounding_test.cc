/*
 * Fixes how the number helpers round. Whole numbers send halves towards plus infinity. Fixed text
 * and steps treat ties as they are written in decimal. floorCleaned ignores binary noise. The fast
 * roundToDecimals and roundToStep are compared bit for bit with their text versions, first on
 * hand-picked edge values and then on 200000 random values.
 */
#include "core/numbers/rounding.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <random>

#include "core/numbers/text_rounding.h"

namespace tarvolen::numbers {
namespace {

TEST(Rounding, WholeNumbersTiesGoUp) {
  struct Case { double in, out; };
  // -2.5 becomes -2 and -0.5 becomes 0, so ties go towards plus infinity. The largest double below
  // 0.5 must still round down to 0.
  for (Case c : {Case{2.5, 3}, {-2.5, -2}, {0.49999999999999994, 0}, {1.4999, 1}, {-0.5, 0}, {7, 7}}) {
    EXPECT_EQ(roundHalfUp(c.in), c.out) << c.in;
  }
}

TEST(Rounding, FixedTextUsesDecimalTies) {
  struct Case { double in; int decimals; const char* out; };
  // 1.005 becomes 1.01 because the tie is counted as written, even though the stored double is
  // below it. -0.25 becomes -0.2, and -0.04 loses its minus sign.
  for (Case c : {Case{0.25, 1, "0.3"}, {1.005, 2, "1.01"}, {2, 2, "2.00"}, {9.96, 1, "10.0"},
                 {-0.25, 1, "-0.2"}, {-0.04, 1, "0.0"}, {1234.5, 0, "1235"}, {0.05, 1, "0.1"}}) {
    EXPECT_EQ(formatFixed(c.in, c.decimals), c.out) << c.in << " to " << c.decimals;
  }
}

TEST(Rounding, StepsKeepDecimalTies) {
  struct Case { double in, step, out; };
  // 12.5 rounds to 15 by step 5, a tie going up. 3.05 rounds to 3.1 by step 0.1.
  for (Case c : {Case{0.15, 0.1, 0.2}, {12.25, 0.5, 12.5}, {12.24, 0.5, 12.0}, {12.5, 5, 15}, {7.4, 5, 5},
                 {3.05, 0.1, 3.1}}) {
    EXPECT_EQ(roundToStep(c.in, c.step), c.out) << c.in << " by " << c.step;
  }
}

TEST(Rounding, FloorIgnoresRepresentationNoise) {
  struct Case { double in, out; };
  // 0.7 * 3 / 0.7 and (1 - 0.9) * 10 land a hair off whole numbers but still floor to 3 and 1. A
  // real 3.9999 still floors to 3.
  for (Case c : {Case{0.7 * 3 / 0.7, 3}, {(1 - 0.9) * 10, 1}, {3.9999, 3}, {-0.5, -1}, {12, 12}}) {
    EXPECT_EQ(floorCleaned(c.in), c.out) << c.in;
  }
}

TEST(Rounding, ShortestText) {
  EXPECT_EQ(formatShortest(150), "150");
  EXPECT_EQ(formatShortest(150.5), "150.5");
  EXPECT_EQ(formatShortest(-0.0), "0");
}

// The binary-value rounding must give the very double the text path gives.
// Exact binary ties, decimal ties that are not binary ones (1.005), noise
// around integers and midpoints, negatives, zero signs and large values.
TEST(Rounding, DecimalsEqualTheTextPathOnEdgeCases) {
  const double values[] = {0.25, 1.005, 2.675, 0.15, 12.25, -12.25, -0.25, -1.005, 0.0, -0.0, 0.05, -0.05,
                           0.7 * 3 / 0.7, 2.9999999999999996, 0.30000000000000004, 1.4999999999999998, 9.995, 99.995,
                           1e-7, 5e-10, 4503599627370495.5, 1e15 + 0.5, 123456789.125, 0.49999999999999994,
                           std::nextafter(0.25, 1.0), std::nextafter(0.25, 0.0), 1.0 / 3, 2.0 / 3, 1e300, 5e-324};
  for (double x : values) {
    for (int d = 0; d <= 9; ++d) {
      // memcmp compares the bits, so 0.0 and -0.0 count as different here, whereas EXPECT_EQ would
      // call them equal.
      double fast = roundToDecimals(x, d), text = roundToDecimalsByText(x, d);
      EXPECT_EQ(std::memcmp(&fast, &text, sizeof fast), 0) << x << " to " << d << ": " << fast << " vs " << text;
    }
  }
}

// Random doubles of the sizes the planner rounds (km, seconds, shares), and
// numbers written with few decimals, which land on decimal ties.
TEST(Rounding, DecimalsAndStepsEqualTheTextPathOnRandomValues) {
  std::mt19937_64 random(20261214);
  const double steps[] = {0.1, 0.5, 1, 5, 0.01, 0.25, 2.5};
  for (int i = 0; i < 200000; ++i) {
    std::uint64_t bits = random();
    double x;
    switch (i % 3) {
      // A value with three decimals between -1000 and 1000, so it often lands on a decimal tie.
      case 0: x = static_cast<double>(bits % 2000001) / 1000 - 1000; break;  // three decimals
      // The top 53 bits give a fraction in [0, 1), which is scaled to [-200, 200).
      case 1: x = std::ldexp(static_cast<double>(bits >> 11), -53) * 400 - 200; break;
      default: std::memcpy(&x, &bits, sizeof x); break;  // any bit pattern
    }
    // The same random bits also choose the step, through bits % 7.
    int d = static_cast<int>(bits % 10);
    double fast = roundToDecimals(x, d), text = roundToDecimalsByText(x, d);
    // NaN results are skipped only when both are NaN, because two NaNs can differ in their bits.
    if (!(std::isnan(fast) && std::isnan(text))) {
      ASSERT_EQ(std::memcmp(&fast, &text, sizeof fast), 0) << x << " to " << d << ": " << fast << " vs " << text;
    }
    double step = steps[bits % 7];
    double fastStep = roundToStep(x, step), textStep = roundToStepByText(x, step);
    if (!(std::isnan(fastStep) && std::isnan(textStep))) {
      ASSERT_EQ(std::memcmp(&fastStep, &textStep, sizeof fastStep), 0) << x << " by " << step;
    }
  }
}

}  // namespace
}  // namespace tarvolen::numbers
