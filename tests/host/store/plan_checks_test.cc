// The checks every plan record passes before it is stored: each rule's message,
// the order in which rules are tried, and the lenient host date check.
#include "host/store/plan_checks.h"

#include <gtest/gtest.h>

#include "core/records/week_edits_json.h"
#include "host/store/date_check.h"

namespace tarvolen::host {
namespace {

using namespace records;

// A date needs a four-character year (four digits, or a sign and three digits), then two-digit
// month and day, and nothing after. The month must be 01–12 and the day 01–31 whatever the month.
// Days past a month's end roll forward for the weekday: 2026-02 has 28 days, so day 30 is two days
// past and counts as March 2.
TEST(HostDateCheck, SplitsRangesAndMondays) {
  struct Case {
    const char* text;
    bool date;
    bool monday;
  };
  const Case cases[] = {
      {"2026-01-05", true, true},
      {"2026-01-06", true, false},
      {"1969-12-29", true, true},   // before 1970: the remainder is taken non-negative
      {"2026-02-31", true, false},  // counts as 2026-03-03, a Tuesday
      {"2026-02-30", true, true},   // counts as 2026-03-02, a Monday
      {"+999-01-07", true, true},   // a sign and three digits of year: 0999-01-07, a Monday
      {"+999-01-05", true, false},
      {"-001-01-04", true, true},   // the year before year 0
      {"+99-01-05", false, false},
      {"2026-+1-05", false, false},
      {"2024-02-29", true, false},
      {"2026-13-01", false, false},
      {"2026-00-10", false, false},
      {"2026-01-00", false, false},
      {"2026-01-32", false, false},
      {"2026-1-05", false, false},
      {"2026-01-5", false, false},
      {"26-01-05", false, false},
      {"2026/01/05", false, false},
      {"2026-01-05-", false, false},
      {"2026-01-05T00:00", false, false},
      {"abcd-01-05", false, false},
      {"", false, false},
  };
  // Every text is checked by both functions. Every Monday in the table is also a date.
  for (const Case& c : cases) {
    EXPECT_EQ(isHostDate(c.text), c.date) << c.text;
    EXPECT_EQ(isHostMonday(c.text), c.monday) << c.text;
  }
}

// This block passes every rule: a Monday start, 4 weeks, 30 to 40 km and a cutback of 0.7. Each
// case changes one or two fields, so only the rule under test can fail.
Block goodBlock() {
  Block b;
  b.id = "b1";
  b.lane = "run";
  b.kind = "base";
  b.name = "Base";
  b.startWeek = "2026-01-05";
  b.weeks = 4;
  b.startKm = 30;
  b.peakKm = 40;
  b.cutbackFactor = 0.7;
  return b;
}

// Override keys and lighter weeks count from 0 and must be below weeks, so "4" is outside a 4-week
// block while "+3" and "03" parse as 3. Keys are tried in text order: with "9" and "10" both out
// of range, "10" is reported because it sorts first as text. A key too large for 32 bits is
// refused. An invalid start date gets the same Monday message. Lane is checked before Monday,
// Monday before weeks, and negative km before keys. A focus raises the minimum runs per week from
// 2 to 3.
TEST(BlockChecks, EachRuleAndItsMessage) {
  struct Case {
    const char* name;
    std::function<void(Block&)> change;
    const char* message;  // nullptr: accepted
  };
  const Case cases[] = {
      {"good", [](Block&) {}, nullptr},
      {"ride lane", [](Block& b) { b.lane = "ride"; }, nullptr},
      {"unknown lane", [](Block& b) { b.lane = "swim"; }, "unknown lane 'swim'"},
      {"Tuesday start", [](Block& b) { b.startWeek = "2026-01-06"; },
       "block 'Base' must start on a Monday (got 2026-01-06)"},
      {"not a date", [](Block& b) { b.startWeek = "2026-13-05"; },
       "block 'Base' must start on a Monday (got 2026-13-05)"},
      {"zero weeks", [](Block& b) { b.weeks = 0; }, "block 'Base' must last 1–104 weeks"},
      {"105 weeks", [](Block& b) { b.weeks = 105; }, "block 'Base' must last 1–104 weeks"},
      {"104 weeks", [](Block& b) { b.weeks = 104; }, nullptr},
      {"negative start km", [](Block& b) { b.startKm = -1; }, "block 'Base' has negative km"},
      {"negative peak km", [](Block& b) { b.peakKm = -0.5; }, "block 'Base' has negative km"},
      {"negative override", [](Block& b) { b.overrides = {{"1", -2}}; }, "block 'Base' has negative km"},
      {"override key equal to weeks", [](Block& b) { b.overrides = {{"4", 10}}; },
       "block 'Base' has an override for week '4' outside the block"},
      {"override key with plus", [](Block& b) { b.overrides = {{"+3", 10}}; }, nullptr},
      {"override key with leading zero", [](Block& b) { b.overrides = {{"03", 10}}; }, nullptr},
      {"override key not a number", [](Block& b) { b.overrides = {{"1", 5}, {"x", 10}}; },
       "block 'Base' has an override for week 'x' outside the block"},
      {"first bad key in text order", [](Block& b) { b.overrides = {{"9", 1}, {"10", 1}}; },
       "block 'Base' has an override for week '10' outside the block"},
      {"override key past u32", [](Block& b) { b.overrides = {{"4294967296", 1}}; },
       "block 'Base' has an override for week '4294967296' outside the block"},
      {"negative km checked before keys", [](Block& b) { b.overrides = {{"9", -1}}; },
       "block 'Base' has negative km"},
      {"lighter week outside", [](Block& b) { b.cutbackWeeks = std::vector<std::uint32_t>{1, 4}; },
       "block 'Base' has a lighter week outside the block"},
      {"lighter weeks inside", [](Block& b) { b.cutbackWeeks = std::vector<std::uint32_t>{0, 3}; }, nullptr},
      {"one run a week", [](Block& b) { b.runsPerWeek = 1; }, "block 'Base' must have 2–7 runs per week"},
      {"eight runs a week", [](Block& b) { b.runsPerWeek = 8; }, "block 'Base' must have 2–7 runs per week"},
      {"unknown focus distance", [](Block& b) { b.focus = BlockFocus{.distance = "ultra"}; },
       "block 'Base' has an unknown focus distance 'ultra'"},
      {"unknown emphasis", [](Block& b) { b.focus = BlockFocus{.distance = "5k", .emphasis = "power"}; },
       "block 'Base' has an unknown emphasis"},
      {"unknown stage", [](Block& b) { b.focus = BlockFocus{.distance = "half", .stage = "late"}; },
       "block 'Base' has an unknown stage"},
      {"unknown phase", [](Block& b) { b.focus = BlockFocus{.distance = "10k", .phase = "taper"}; },
       "block 'Base' has an unknown phase"},
      {"focus with two runs", [](Block& b) { b.focus = BlockFocus{.distance = "marathon", .runsPerWeek = 2}; },
       "block 'Base' must have 3–7 runs per week"},
      {"full focus",
       [](Block& b) {
         b.focus = BlockFocus{
             .distance = "marathon", .emphasis = "endurance", .stage = "specific", .phase = "hills", .runsPerWeek = 7};
       },
       nullptr},
      {"lane checked first", [](Block& b) { b.lane = "x"; b.weeks = 0; }, "unknown lane 'x'"},
      {"Monday checked before weeks", [](Block& b) { b.startWeek = "bad"; b.weeks = 0; },
       "block 'Base' must start on a Monday (got bad)"},
  };
  // Every case starts from a fresh good block. A null message means the block must be accepted;
  // otherwise the exact text is compared, and ASSERT stops the test before error() is read from an
  // accepted result.
  for (const Case& c : cases) {
    Block b = goodBlock();
    c.change(b);
    auto r = checkBlock(b);
    if (c.message == nullptr) {
      EXPECT_TRUE(r.has_value()) << c.name << ": " << r.error();
    } else {
      ASSERT_FALSE(r.has_value()) << c.name;
      EXPECT_EQ(r.error(), c.message) << c.name;
    }
  }
}

// The date uses the lenient host check, so 2026-02-31 passes. Priority is case-sensitive. Speed
// limits apply only when a distance is given, and both ends are allowed: 7000 m in 1000 s is 7
// m/s. The message rounds minutes half up: 1830 s is 30.5 min and shows 31, 1251 s is 20.85 and
// shows 21. 1000 m in 1251 s is just under 0.8 m/s.
TEST(RaceChecks, EachRuleAndItsMessage) {
  auto race = [](std::optional<double> distance, std::optional<double> result) {
    Race r;
    r.id = "r1";
    r.name = "Marathon";
    r.date = "2026-10-04";
    r.lane = "run";
    r.priority = "A";
    r.distanceM = distance;
    r.resultTimeS = result;
    return r;
  };
  struct Case {
    const char* name;
    Race race;
    const char* message;
  };
  Race ride = race(std::nullopt, std::nullopt);
  ride.lane = "ride";
  Race swim = ride;
  swim.lane = "swim";
  Race badDate = race(std::nullopt, std::nullopt);
  badDate.date = "2026-13-04";
  Race oddDate = race(std::nullopt, std::nullopt);
  oddDate.date = "2026-02-31";
  Race lowPriority = race(std::nullopt, std::nullopt);
  lowPriority.priority = "a";
  Race blank = race(std::nullopt, std::nullopt);
  // A space, a tab, a no-break space and an ideographic space all count as blank. A single
  // accented letter inside spaces still counts as a name.
  blank.name = " \t\u00a0\u3000 ";
  Race empty = race(std::nullopt, std::nullopt);
  empty.name = "";
  Race accented = race(std::nullopt, std::nullopt);
  accented.name = " \u00e9 ";
  const Case cases[] = {
      {"no result", race(42195, std::nullopt), nullptr},
      {"ride lane", ride, nullptr},
      {"unknown lane", swim, "unknown lane 'swim'"},
      {"bad date", badDate, "invalid race date '2026-13-04'"},
      {"day past month end", oddDate, nullptr},
      {"lower-case priority", lowPriority, "invalid priority 'a'"},
      {"blank name", blank, "race name is empty"},
      {"empty name", empty, "race name is empty"},
      {"name of one letter", accented, nullptr},
      {"zero result", race(42195, 0), "race result must be a positive time"},
      {"negative result without distance", race(std::nullopt, -5), "race result must be a positive time"},
      {"over 7 m/s", race(42195, 1800), "Marathon in 30 min isn't a plausible result"},
      {"same result without distance", race(std::nullopt, 1800), nullptr},
      {"minutes round half up", race(42195, 1830), "Marathon in 31 min isn't a plausible result"},
      {"under 0.8 m/s", race(1000, 1251), "Marathon in 21 min isn't a plausible result"},
      {"exactly 7 m/s", race(7000, 1000), nullptr},
      {"exactly 0.8 m/s", race(800, 1000), nullptr},
  };
  for (const Case& c : cases) {
    auto r = checkRace(c.race);
    if (c.message == nullptr) {
      EXPECT_TRUE(r.has_value()) << c.name << ": " << r.error();
    } else {
      ASSERT_FALSE(r.has_value()) << c.name;
      EXPECT_EQ(r.error(), c.message) << c.name;
    }
  }
}

// Distance shows with two decimals rounded half up: 5005 m shows 5.01, 1234.5 m shows 1.23.
// Minutes are rounded too: 10000 s is 166.67 min and shows 167. HR 80 is allowed and 79.5 is not;
// the message prints the HR without trailing zeros. Speed is checked before heart rate.
TEST(FitnessTestChecks, PlausibilityAndHeartRate) {
  auto test = [](double distance, double duration, std::optional<double> hr = std::nullopt) {
    return FitnessTest{.id = "t", .date = "2026-01-07", .distanceM = distance, .durationS = duration,
                       .avgHrLast20 = hr};
  };
  FitnessTest badDate = test(5000, 1200);
  badDate.date = "07-01-2026";
  struct Case {
    const char* name;
    FitnessTest test;
    const char* message;
  };
  const Case cases[] = {
      {"good", test(5000, 1200, 170), nullptr},
      {"bad date", badDate, "invalid test date '07-01-2026'"},
      {"zero duration", test(5000, 0), "test distance and duration must be positive"},
      {"zero distance", test(0, 1200), "test distance and duration must be positive"},
      {"too fast", test(5000, 600), "5.00 km in 10 min isn't a plausible running test"},
      {"too slow", test(1234.5, 1800), "1.23 km in 30 min isn't a plausible running test"},
      {"km round half up", test(5005, 10000), "5.01 km in 167 min isn't a plausible running test"},
      {"HR too low", test(5000, 1200, 79.5), "average HR 79.5 is out of range"},
      {"HR too high", test(5000, 1200, 231), "average HR 231 is out of range"},
      {"HR at bounds", test(5000, 1200, 80), nullptr},
      {"speed checked before HR", test(5000, 600, 20), "5.00 km in 10 min isn't a plausible running test"},
  };
  for (const Case& c : cases) {
    auto r = checkFitnessTest(c.test);
    if (c.message == nullptr) {
      EXPECT_TRUE(r.has_value()) << c.name << ": " << r.error();
    } else {
      ASSERT_FALSE(r.has_value()) << c.name;
      EXPECT_EQ(r.error(), c.message) << c.name;
    }
  }
}

// weekEditsFromJson accepts every shape here, so all refusals come from checkWeekEdits. Session
// edits are checked in sorted key order: "zz":1 is also not an object, but "aa" is reported. A
// null edit counts as not an object. Each added entry needs a string id and a date.
TEST(WeekEditChecks, Shapes) {
  struct Case {
    const char* name;
    const char* json;
    const char* message;
  };
  const Case cases[] = {
      {"empty week", R"({"weekStart":"2026-01-05"})", nullptr},
      {"edits and added",
       R"({"weekStart":"2026-01-05","sessions":{"s1":{"km":5}},"added":[{"id":"a","date":"2026-01-06","km":3}]})",
       nullptr},
      {"Tuesday", R"({"weekStart":"2026-01-06"})", "week edits must start on a Monday (got 2026-01-06)"},
      {"first non-object edit in text order", R"({"weekStart":"2026-01-05","sessions":{"zz":1,"aa":[],"mm":{}}})",
       "edit for session 'aa' must be an object"},
      {"null edit", R"({"weekStart":"2026-01-05","sessions":{"s":null}})", "edit for session 's' must be an object"},
      {"added without date", R"({"weekStart":"2026-01-05","added":[{"id":"a"}]})",
       "added sessions need an id and a date"},
      {"added with numeric id", R"({"weekStart":"2026-01-05","added":[{"id":1,"date":"2026-01-06"}]})",
       "added sessions need an id and a date"},
      {"added not an object", R"({"weekStart":"2026-01-05","added":["a"]})", "added sessions need an id and a date"},
  };
  for (const Case& c : cases) {
    // Parsing without exceptions, then asserting the conversion succeeded, keeps a malformed case
    // from being mistaken for a check failure.
    auto edits = weekEditsFromJson(Json::parse(c.json, nullptr, false));
    ASSERT_TRUE(edits.has_value()) << c.name;
    auto r = checkWeekEdits(*edits);
    if (c.message == nullptr) {
      EXPECT_TRUE(r.has_value()) << c.name << ": " << r.error();
    } else {
      ASSERT_FALSE(r.has_value()) << c.name;
      EXPECT_EQ(r.error(), c.message) << c.name;
    }
  }
}

// A race goal is accepted with an empty label, an unknown race and a negative target, so none of
// these are checked. A long-term goal's date uses the strict two-digit form. A consistency goal
// checks only its lane.
TEST(GoalAndCommuteChecks, Messages) {
  EXPECT_TRUE(checkGoal(RaceGoal{.id = "g", .label = "", .raceId = "nowhere", .targetTimeS = -1}).has_value());
  EXPECT_EQ(checkGoal(LongTermGoal{.id = "g", .byDate = "2027-1-01"}).error(), "invalid date '2027-1-01'");
  EXPECT_EQ(checkGoal(ConsistencyGoal{.id = "g", .lane = "swim"}).error(), "unknown lane 'swim'");
  EXPECT_TRUE(checkGoal(ConsistencyGoal{.id = "g", .lane = "ride"}).has_value());

  EXPECT_EQ(checkCommuteKm(-0.1).error(), "commute km must be ≥ 0");
  EXPECT_TRUE(checkCommuteKm(0).has_value());
  // For a commute exception the Monday rule comes first: a Wednesday gets that message with or
  // without km. Only on a Monday does a negative km get the km message. Leaving out km is allowed.
  EXPECT_EQ(checkCommuteException("2026-01-07", 5).error(), "commute exception must be on a Monday (got 2026-01-07)");
  EXPECT_EQ(checkCommuteException("2026-01-07", std::nullopt).error(),
            "commute exception must be on a Monday (got 2026-01-07)");
  EXPECT_EQ(checkCommuteException("2026-01-05", -1).error(), "commute km must be ≥ 0");
  EXPECT_TRUE(checkCommuteException("2026-01-05", std::nullopt).has_value());
}

}  // namespace
}  // namespace tarvolen::host
