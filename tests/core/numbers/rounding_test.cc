#include "core/numbers/rounding.h"

#include <gtest/gtest.h>

namespace tarvolen::numbers {
namespace {

TEST(Rounding, WholeNumbersTiesGoUp) {
  struct Case { double in, out; };
  for (Case c : {Case{2.5, 3}, {-2.5, -2}, {0.49999999999999994, 0}, {1.4999, 1}, {-0.5, 0}, {7, 7}}) {
    EXPECT_EQ(roundHalfUp(c.in), c.out) << c.in;
  }
}

TEST(Rounding, FixedTextUsesDecimalTies) {
  struct Case { double in; int decimals; const char* out; };
  for (Case c : {Case{0.25, 1, "0.3"}, {1.005, 2, "1.01"}, {2, 2, "2.00"}, {9.96, 1, "10.0"},
                 {-0.25, 1, "-0.2"}, {-0.04, 1, "0.0"}, {1234.5, 0, "1235"}, {0.05, 1, "0.1"}}) {
    EXPECT_EQ(formatFixed(c.in, c.decimals), c.out) << c.in << " to " << c.decimals;
  }
}

TEST(Rounding, StepsKeepDecimalTies) {
  struct Case { double in, step, out; };
  for (Case c : {Case{0.15, 0.1, 0.2}, {12.25, 0.5, 12.5}, {12.24, 0.5, 12.0}, {12.5, 5, 15}, {7.4, 5, 5},
                 {3.05, 0.1, 3.1}}) {
    EXPECT_EQ(roundToStep(c.in, c.step), c.out) << c.in << " by " << c.step;
  }
}

TEST(Rounding, FloorIgnoresRepresentationNoise) {
  struct Case { double in, out; };
  for (Case c : {Case{0.7 * 3 / 0.7, 3}, {(1 - 0.9) * 10, 1}, {3.9999, 3}, {-0.5, -1}, {12, 12}}) {
    EXPECT_EQ(floorCleaned(c.in), c.out) << c.in;
  }
}

TEST(Rounding, ShortestText) {
  EXPECT_EQ(formatShortest(150), "150");
  EXPECT_EQ(formatShortest(150.5), "150.5");
  EXPECT_EQ(formatShortest(-0.0), "0");
}

}  // namespace
}  // namespace tarvolen::numbers
