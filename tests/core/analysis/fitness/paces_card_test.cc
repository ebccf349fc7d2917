// The tiles and tables of the training-paces card.
#include <gtest/gtest.h>

#include <vector>

#include "core/analysis/fitness/paces_card.h"

namespace tarvolen::fitness {
namespace {

// This is test input only: the parse result is dereferenced unchecked, so the text must be a valid
// date.
calendar::Day day(const char* iso) { return *calendar::parseDate(iso); }

// Members initialise in declaration order: tests, then reference, then points from both, then
// current as of 2026-03-06. Reordering them would read members not yet built.
struct Card {
  std::vector<records::FitnessTest> tests = {
      {.id = "t-1", .date = "2026-03-01", .distanceM = 7670, .durationS = 1800, .avgHrLast20 = 171, .notes = {}},
      {.id = "t-0", .date = "2026-01-10", .distanceM = 6000, .durationS = 1500, .avgHrLast20 = {}, .notes = {}}};
  ReferenceResult reference = referenceResult({});
  std::vector<FitnessPoint> points = fitnessPoints(tests, reference, {});
  CurrentFitness current = currentOf(points, "2026-03-06");

  // The card reads current by pointer, so it sees whatever current holds at the call. pointCount
  // is taken from points.
  Json build(std::optional<GoalTarget> goal, std::vector<calendar::Day> testWeeks) const {
    return pacesCard({.tests = tests,
                      .races = {},
                      .current = &current,
                      .pointCount = static_cast<int>(points.size()),
                      .marathonGoal = std::move(goal),
                      .testWeeks = testWeeks,
                      .today = day("2026-03-06")});
  }
};

TEST(PacesCard, TilesFromTheCurrentTestTheMarathonGoalAndTheNextTestWeek) {
  Card c;
  Json tiles = c.build(GoalTarget{"Sub 3", 10800, "Berlin", "2026-10-04", 42195},
                       {day("2026-03-02"), day("2026-03-23")})["tiles"];
  // 52.5 comes from the newest test, 7670 m in 1800 s. The older test's row shows 48.0.
  EXPECT_EQ(tiles[0]["value"], "52.5");
  EXPECT_EQ(tiles[0]["note"], "\u2248 19:08 5K \u00b7 3:03:04 marathon on speed alone");
  EXPECT_EQ(tiles[0]["method"]["params"]["vdot"], 52.5);
  EXPECT_EQ(tiles[1]["value"], "3:00:00");
  EXPECT_EQ(tiles[1]["note"], "Sub 3 \u00b7 4 Oct 2026");
  // The Thursday of the first test week (5 March) has passed; 26 March is 20 days away.
  EXPECT_EQ(tiles[2]["value"], "Thu 26 Mar 2026");
  // 20 days shows as 3 weeks, since 20 / 7 is about 2.9.
  EXPECT_EQ(tiles[2]["note"], "in 3 weeks \u00b7 15\u2032 + 30\u2032 all-out + 10\u2032");
}

TEST(PacesCard, EmptyTilesAndTables) {
  Card c;
  Json card = c.build(std::nullopt, {});
  EXPECT_EQ(card["tiles"][1]["value"], "\u2013");
  EXPECT_EQ(card["tiles"][1]["note"], "Add a marathon goal in Macro plan");
  EXPECT_EQ(card["tiles"][2]["note"], "no running block planned");
  EXPECT_TRUE(card["trendText"].is_null());  // three points
  EXPECT_TRUE(card["races"].is_null());
  const Json& rows = card["tests"]["rows"];
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0]["distance"], "7.67 km");
  EXPECT_EQ(rows[0]["hr"], "171");
  // t-0 ran 1500 s, or 25 minutes, so its row names the duration beside the distance.
  EXPECT_EQ(rows[1]["distance"], "6.00 km / 25\u2032");  // not 30 minutes
  EXPECT_EQ(rows[1]["vdot"], "48.0");
  EXPECT_EQ(rows[1]["marathon"], "3:17:17");
  EXPECT_EQ(rows[1]["hr"], "\u2013");
  EXPECT_EQ(card["paces"]["rows"][1]["usedFor"], "Marathon pace");

  // Clearing tests alone is not enough: points and current were built at construction and must be
  // rebuilt from the new, empty tests.
  Card alone;
  alone.tests.clear();
  alone.points = fitnessPoints({}, alone.reference, {});
  alone.current = currentOf(alone.points, "2026-03-06");
  EXPECT_EQ(alone.build(std::nullopt, {})["trendText"],
            "The trend appears after your first fitness test. Until then, paces come from the reference result.");
}

}  // namespace
}  // namespace tarvolen::fitness
