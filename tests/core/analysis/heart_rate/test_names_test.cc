// Which run names mark a 30′ threshold test.
#include <gtest/gtest.h>

#include "core/analysis/heart_rate/threshold_tests.h"

namespace tarvolen::heart_rate {
namespace {

TEST(TestNames, PatternCases) {
  const struct {
    const char* name;
    bool test;
  } cases[] = {
      {"30' Test", true},
      {"Threshold test", true},
      {"FITNESS TEST on the track", true},
      {"LTHR run", true},
      {"30\u2032 test", true},
      {"30 min test", true},
      {"30min   TEST", true},
      {"30 \u2019test", true},
      {"Test 30", true},
      {"Tempo 30", false},
      {"30 minutes test", false},  // "min" must be followed by blanks and "test"
      {"30  min test", false},  // at most one blank before the mark
      {"Test30", false},
      {"3", false},
      {"", false},
      {"30", false},
      {"30 min", false},
  };
  for (const auto& c : cases) EXPECT_EQ(isTestName(c.name), c.test) << c.name;
}

}  // namespace
}  // namespace tarvolen::heart_rate
