/*
 * Checks the pace model by running its formulas both ways, checks how the zones are ordered across
 * a range of fitness levels, and fixes the exact text that paces, times and amounts turn into.
 * Each round trip has to give back its input within a tight tolerance. A race time worked out for
 * a VDOT and a distance must read back as that VDOT, and speedAtUptake must undo oxygenCost. The
 * text tests give exact strings, so they also fix the rounding and the separator marks.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "core/model/workouts/session_text.h"
#include "core/model/workouts/vdot.h"
#include "core/model/workouts/zone_paces.h"

namespace tarvolen::model {
namespace {

TEST(PaceModel, RaceTimeAndDistanceInvertTheVdotOfAPerformance) {
  for (double vdot : {25.0, 40.0, 52.5, 70.0, 85.0}) {
    for (double metres : {1609.34, 5000.0, 21097.5, 42195.0}) {
      // raceTime gives the seconds this VDOT needs for the distance, and vdotOfPerformance reads
      // that result back. The check covers slow to very fit runners, over distances from a mile to
      // a marathon.
      double t = raceTime(vdot, metres);
      EXPECT_NEAR(vdotOfPerformance(metres, t), vdot, 1e-6) << vdot << " over " << metres;
    }
    for (double seconds : {720.0, 1800.0, 7200.0}) {
      // This is the other direction: distanceForTime gives the metres covered in a fixed number of
      // seconds, and that performance must read back as the same VDOT.
      double d = distanceForTime(vdot, seconds);
      EXPECT_NEAR(vdotOfPerformance(d, seconds), vdot, 1e-6) << vdot << " for " << seconds;
    }
  }
}

TEST(PaceModel, SpeedAtUptakeInvertsTheCost) {
  for (double v : {150.0, 200.0, 300.0, 400.0}) {
    EXPECT_NEAR(speedAtUptake(oxygenCost(v)), v, 1e-9);
    // Pace is 60000 / v. So a speed of 200 gives a pace of 300, which formatPace writes as 5:00.
    EXPECT_NEAR(paceAtUptake(oxygenCost(v)), 60000 / v, 1e-9);
  }
}

// Faster zones must have faster paces at every fitness; a swapped formula or
// table row breaks the order. (Threshold and half-marathon pace meet near
// VDOT 85, where the half is raced at threshold effort, so they are not
// compared with each other.)
TEST(PaceModel, ZonesAreOrderedFromRepetitionToEasy) {
  // Covers VDOT 25, 30 and so on up to 85, which is 13 fitness levels. A lower middle value means
  // a faster pace.
  for (double vdot = 25; vdot <= 85; vdot += 5) {
    ZonePaces p = zonePaces(vdot);
    const Zone order[] = {Zone::R, Zone::I, Zone::T, Zone::M, Zone::E};
    for (int i = 0; i + 1 < 5; ++i)
      EXPECT_LT(p.middle(order[i]), p.middle(order[i + 1])) << "VDOT " << vdot << " zone " << zoneKey(order[i]);
    EXPECT_LT(p.middle(Zone::H), p.middle(Zone::M)) << vdot;
    // Jog begins exactly where the slow end of easy stops, so there is no gap between the two
    // zones.
    EXPECT_EQ(p.of(Zone::Jog).fast, p.of(Zone::E).slow);
    EXPECT_NEAR(p.of(Zone::Hill).fast - p.of(Zone::I).slow, 20, 1e-9);
    EXPECT_LT(p.middle(Zone::I), p.middle(Zone::Test));
    EXPECT_LT(p.middle(Zone::Test), p.middle(Zone::T));
  }
}

TEST(PaceText, PacesAndRanges) {
  // Paces are rounded to whole seconds. 299.5 goes up to 300, which is 5:00, and 305.2 goes down
  // to 305, which is 5:05. NaN is written as a dash.
  EXPECT_EQ(formatPace(299.5), "5:00");
  EXPECT_EQ(formatPace(305.2), "5:05");
  EXPECT_EQ(formatPace(std::nan("")), "–");
  // A 7 s span is shown as its middle, 303.5, which rounds up to 304 and is written 5:04. A span
  // of 7.5 s is shown as both ends, and 307.5 rounds up to 5:08.
  EXPECT_EQ(formatPaceRange({300, 307}), "5:04");  // 7 s span shows the middle
  EXPECT_EQ(formatPaceRange({300, 307.5}), "5:00–5:08");
}

TEST(SessionText, AmountsAndTimes) {
  struct Time {
    long s;
    const char* text;
  };
  // Whole minutes are written alone with ′. Any leftover seconds are padded to two digits, so 605
  // becomes 10′05″. Under a minute only ″ is shown, and zero is written "0′".
  for (Time t : {Time{60, "1′"}, {600, "10′"}, {90, "1′30″"}, {605, "10′05″"}, {45, "45″"}, {0, "0′"}})
    EXPECT_EQ(timeText(t.s), t.text) << t.s;
  struct Amount {
    StepAmount a;
    const char* title;
    const char* exact;
  };
  // Titles round kilometres to one decimal, so 1250 becomes 1.3 and 1950 becomes 2. The exact text
  // keeps 1.25 and 1.95. Anything under 1000 m stays in metres.
  for (Amount a : {Amount{StepAmount::metres(1000), "1 km", "1 km"},
                   {StepAmount::metres(1200), "1.2 km", "1.2 km"},
                   {StepAmount::metres(1250), "1.3 km", "1.25 km"},
                   {StepAmount::metres(1950), "2 km", "1.95 km"},
                   {StepAmount::metres(999), "999 m", "999 m"},
                   {StepAmount::seconds(150), "2′30″", "2′30″"}}) {
    EXPECT_EQ(workAmountText(a.a), a.title);
    EXPECT_EQ(exactAmountText(a.a), a.exact);
  }
  // titleKm rounds to half kilometres with ties going up: 8.25 becomes 8.5, 8.24 becomes 8, and
  // 12.75 becomes 13.
  EXPECT_EQ(titleKm(8.25), "8.5");
  EXPECT_EQ(titleKm(8.24), "8");
  EXPECT_EQ(titleKm(12.75), "13");
}

}  // namespace
}  // namespace tarvolen::model
