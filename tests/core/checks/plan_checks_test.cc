// The plan rules at their thresholds and edges, on small plans built here.
// Worked cases with full finding texts live in cases/plan_checks.json.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/calendar/dates.h"
#include "core/checks/plan_checks.h"
#include "tests/core/model_plan_of.h"

namespace {

using namespace tarvolen;
using namespace tarvolen::checks;

using test_support::modelOf;

// Builds a block with the given span and km. The name is "Block " + id, which is the text the
// finding titles quote as “Block b”. The lane defaults to "run", and cutbackFactor is fixed at 1
// for every block built here.
records::Block block(std::string id, std::string kind, std::string start, std::uint32_t weeks, double startKm,
                     double peakKm, std::string lane = "run") {
  records::Block b;
  b.id = id;
  b.lane = std::move(lane);
  b.kind = std::move(kind);
  b.name = "Block " + id;
  b.startWeek = std::move(start);
  b.weeks = weeks;
  b.startKm = startKm;
  b.peakKm = peakKm;
  b.cutbackFactor = 1;
  return b;
}

// The name "Race " + id is the text titles quote, as in "No taper before Race m". Every race is on
// the run lane, and the priority defaults to "A", so each race built here counts for the A-race
// rules.
records::Race race(std::string id, std::string date, double metres, std::string priority = "A") {
  records::Race r;
  r.id = id;
  r.name = "Race " + id;
  r.date = std::move(date);
  r.lane = "run";
  r.distanceM = metres;
  r.priority = std::move(priority);
  return r;
}

// Dereferences the parse result, so the text must be a valid date. Every other input keeps its
// default, so rules that need actual or long-run km get nothing unless a test sets them.
PlanCheckInputs on(const char* today) {
  PlanCheckInputs in;
  in.today = *calendar::parseDate(today);
  return in;
}

// Keeps only one rule's findings, in their original order, so each test is untouched by the other
// rules that the same plan triggers.
std::vector<Finding> ofRule(const std::vector<Finding>& all, const std::string& rule) {
  std::vector<Finding> out;
  std::copy_if(all.begin(), all.end(), std::back_inserter(out), [&](const Finding& f) { return f.rule == rule; });
  return out;
}

// Ids come out in finding order, so comparing these vectors also checks the sort.
std::vector<std::string> ids(const std::vector<Finding>& findings) {
  std::vector<std::string> out;
  for (const Finding& f : findings) out.push_back(f.id);
  return out;
}

// Block a covers 5 Jan to 1 Feb and b starts 2 Feb, so they only touch. The ride block shares days
// with a but sits on another lane, so that pair is never an overlap.
TEST(PlanChecks, BlocksOfALaneOverlapOnlyWhenTheyShareADay) {
  records::Plan plan;
  plan.blocks = {block("a", "base", "2026-01-05", 4, 40, 40),  // ends Sun 1 Feb
                 block("b", "base", "2026-02-02", 2, 40, 40),  // touches a
                 block("c", "base", "2026-02-16", 2, 40, 40),  // starts the day after b ends
                 block("r", "cycling", "2026-01-12", 2, 80, 80, "ride")};
  EXPECT_TRUE(ofRule(planChecks(modelOf(plan), on("2026-01-01")), "overlap").empty());

  // Moving c to 2 Feb makes it share b's two weeks. The fix offers 16 Feb, which is b's start plus
  // 14 days.
  plan.blocks[2].startWeek = "2026-02-02";  // same start as b: overlaps it
  auto found = ofRule(planChecks(modelOf(plan), on("2026-01-01")), "overlap");
  ASSERT_EQ(ids(found), std::vector<std::string>{"overlap:b:c"});
  EXPECT_EQ(found[0].severity, Severity::Critical);
  EXPECT_EQ(found[0].fix, "Shorten \u201cBlock b\u201d or move \u201cBlock c\u201d to start on 16 Feb 2026.");
}

// Row 1's taper covers the weeks of 13 and 20 Apr and ends in race week. Row 2 ends in the week of
// 13 Apr and leaves race week with no block. Row 3 has a recovery block there, which becomes the
// blockId. Row 4's third week runs into 27 Apr.
TEST(PlanChecks, TaperMustEndInTheARaceWeek) {
  // Race on Sunday 26 Apr 2026 (week of 20 Apr).
  struct Row {
    const char* name;
    std::vector<records::Block> blocks;
    std::optional<std::string> title;  // none: no taper finding
    std::optional<std::string> blockId;
  };
  std::vector<Row> rows = {
      {"taper ending in race week", {block("t", "taper", "2026-04-13", 2, 50, 30)}, std::nullopt, std::nullopt},
      {"taper ending a week early, race week uncovered",
       {block("t", "taper", "2026-04-06", 2, 50, 30)},
       "No taper before Race m",
       std::nullopt},
      {"taper ending a week early, recovery covers race week",
       {block("t", "taper", "2026-04-06", 2, 50, 30), block("x", "recovery", "2026-04-20", 2, 30, 30)},
       "No taper before Race m",
       "x"},
      {"taper running past race week",
       {block("t", "taper", "2026-04-13", 3, 50, 30)},
       "Taper doesn't end on Race m",
       "t"},
  };
  for (const Row& row : rows) {
    records::Plan plan;
    plan.races = {race("m", "2026-04-26", 42195)};
    plan.blocks = row.blocks;
    auto found = ofRule(planChecks(modelOf(plan), on("2026-01-01")), "taper");
    if (!row.title) {
      EXPECT_TRUE(found.empty()) << row.name;
      continue;
    }
    ASSERT_EQ(found.size(), 1u) << row.name;
    EXPECT_EQ(found[0].title, *row.title) << row.name;
    EXPECT_EQ(found[0].blockId, row.blockId) << row.name;
    // Each taper finding points at the Monday of race week, whichever row fired it.
    EXPECT_EQ(found[0].weekStart, "2026-04-20") << row.name;
  }
}

// Depth is the cut from the 100 km peak of the build that ends just before the taper. 65 km is a
// 35 % cut and 30 km a 70 % cut, and both pass. 66 km is a 34 % cut and reads shallow; 29 km is a
// 71 % cut and reads very deep.
TEST(PlanChecks, TaperDepthIsFineFrom35To70PercentInclusive) {
  struct Row {
    double lastKm;
    std::optional<std::string> title;
  };
  // Peak 100 km before the taper; the taper's one week is its last.
  const Row rows[] = {
      {66, "\u201cBlock t\u201d is a shallow taper"},
      {65, std::nullopt},
      {30, std::nullopt},
      {29, "\u201cBlock t\u201d is a very deep taper"},
  };
  for (const Row& row : rows) {
    records::Plan plan;
    plan.blocks = {block("b", "build", "2026-03-02", 4, 80, 100), block("t", "taper", "2026-03-30", 1, row.lastKm, row.lastKm)};
    auto found = ofRule(planChecks(modelOf(plan), on("2026-01-01")), "taper-depth");
    if (!row.title) {
      EXPECT_TRUE(found.empty()) << row.lastKm;
    } else {
      ASSERT_EQ(found.size(), 1u) << row.lastKm;
      EXPECT_EQ(found[0].title, *row.title);
    }
  }
}

// Block a ends 18 Jan, so the weeks of 19 and 26 Jan are empty: two weeks, a warning. Block b ends
// 8 Feb and c starts 16 Feb, leaving one week, a note. Each id uses the Monday of the first empty
// week. With today on 5 Jan, nothing before a counts.
TEST(PlanChecks, GapsOfOneWeekAreNotesAndLongerOnesWarnings) {
  records::Plan plan;
  plan.blocks = {block("a", "base", "2026-01-05", 2, 40, 40), block("b", "base", "2026-02-02", 1, 40, 40),
                 block("c", "base", "2026-02-16", 1, 40, 40)};
  auto found = ofRule(planChecks(modelOf(plan), on("2026-01-05")), "gap");
  ASSERT_EQ(ids(found), (std::vector<std::string>{"gap:2026-01-19", "gap:2026-02-09"}));
  EXPECT_EQ(found[0].severity, Severity::Warning);
  EXPECT_EQ(found[0].title, "2 unplanned running weeks");
  EXPECT_EQ(found[0].detail,
            "19 Jan 2026 \u2013 1 Feb 2026 has no running block. The time between plans is where progress usually "
            "slips.");
  EXPECT_EQ(found[1].severity, Severity::Info);
  EXPECT_EQ(found[1].title, "1 unplanned running week");
}

// The first race is 26 Apr. 19 Jul is 84 days, or 12 weeks, later, while 12 Jul is 11 weeks later.
// Every race here defaults to priority A, so each pair is checked.
TEST(PlanChecks, ARacesNeedTwelveWeeksBetweenMarathonsAndEightOtherwise) {
  struct Row {
    const char* second;
    double metres;
    bool fires;
  };
  const Row rows[] = {
      {"2026-07-19", 42195, false},  // 12 weeks after 26 Apr
      {"2026-07-12", 42195, true},   // 11 weeks
      {"2026-06-21", 21097, false},  // marathon and half, 8 weeks
      {"2026-06-14", 21097, true},   // 7 weeks
  };
  for (const Row& row : rows) {
    records::Plan plan;
    plan.races = {race("m1", "2026-04-26", 42195), race("m2", row.second, row.metres)};
    auto found = ofRule(planChecks(modelOf(plan), on("2026-01-01")), "a-races-close");
    EXPECT_EQ(found.size(), row.fires ? 1u : 0u) << row.second;
  }
}

// The build peaks at 84 km. Targets of 10800 s or faster expect 90 or 110 km, giving a warning
// with a fix. Slower targets expect 80 or 50 km, giving a note with no fix.
TEST(PlanChecks, GoalTimeSetsTheTypicalPeak) {
  struct Row {
    double targetS;
    const char* detailPart;
  };
  const Row rows[] = {{10800, "typically peak around 90 km/week"}, {10801, "typically peak around 80 km/week"},
                      {9900, "typically peak around 110 km/week"}, {13201, "typically peak around 50 km/week"}};
  for (const Row& row : rows) {
    records::Plan plan;
    plan.races = {race("m", "2026-04-26", 42195)};
    plan.blocks = {block("b", "build", "2026-01-05", 15, 70, 84)};  // peaks at 84 in the week of 13 Apr
    plan.goals = {records::RaceGoal{"g", "Sub 3", "m", row.targetS}};
    auto found = ofRule(planChecks(modelOf(plan), on("2026-01-01")), "goal-fit");
    ASSERT_EQ(found.size(), 1u);
    EXPECT_NE(found[0].detail.find(row.detailPart), std::string::npos) << found[0].detail;
    bool fits = row.targetS > 10800;
    EXPECT_EQ(found[0].severity, fits ? Severity::Info : Severity::Warning) << row.targetS;
    EXPECT_EQ(found[0].fix.has_value(), !fits);
  }
}

// With longestRunKm unset, the rule stays silent. Once set, 31.75 km counts as 32 km and the race
// week's 35 km is skipped, leaving one run. Adding a second run clears the finding.
TEST(PlanChecks, LongRunCountNeedsTheLongestRunsAndCountsAQuarterKmShort) {
  records::Plan plan;
  plan.races = {race("m", "2026-04-26", 42195)};
  plan.blocks = {block("b", "build", "2026-01-05", 15, 70, 84)};
  plan.goals = {records::RaceGoal{"g", "Sub 3", "m", 10800}};
  PlanCheckInputs in = on("2026-01-01");
  EXPECT_TRUE(ofRule(planChecks(modelOf(plan), in), "long-runs-32").empty());

  in.longestRunKm = std::map<std::string, double>{{"2026-03-30", 31.75}, {"2026-04-20", 35}};  // race week not counted
  auto found = ofRule(planChecks(modelOf(plan), in), "long-runs-32");
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0].title, "Only 1 long run of 32 km+ before Race m");

  (*in.longestRunKm)["2026-04-06"] = 32;
  EXPECT_TRUE(ofRule(planChecks(modelOf(plan), in), "long-runs-32").empty());

  // keyLongRunKm replaces the 32 km threshold. An empty map still counts as data, unlike an unset
  // one, so it reports no long runs at all.
  in.keyLongRunKm = 29.5;
  in.longestRunKm = std::map<std::string, double>{};
  found = ofRule(planChecks(modelOf(plan), in), "long-runs-32");
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0].title, "No long runs of 29.5 km+ (3 h) before Race m");
}

// Each week is compared with the highest of the three weeks before it. 52 km against 46 is +13 %,
// and 58 km against 52 is +11.5 %, so with today on 5 Jan nothing fires.
TEST(PlanChecks, VolumeJumpComparesWithTheHighestOfThreeWeeksAndUsesActualKm) {
  records::Plan plan;
  // 40 km for three weeks, then 46 (+15 %: not above), then 52 (+13 % over 46).
  plan.blocks = {block("a", "base", "2026-01-05", 3, 40, 40), block("b", "volume", "2026-01-26", 1, 46, 46),
                 block("c", "volume", "2026-02-02", 1, 52, 52), block("d", "volume", "2026-02-09", 1, 58, 58)};
  auto found = ofRule(planChecks(modelOf(plan), on("2026-01-05")), "volume-jump");
  EXPECT_TRUE(found.empty());

  // A past week's actual km replaces its planned km: after three weeks of 30 km
  // actually run, this week's 46 km is a jump of 53 %.
  PlanCheckInputs in = on("2026-01-26");
  // With today on 26 Jan, these three past weeks use their actual 30 km, and 46 / 30 = 1.53 gives
  // +53 %.
  in.actualKm = std::map<std::string, double>{{"2026-01-05", 30}, {"2026-01-12", 30}, {"2026-01-19", 30}};
  found = ofRule(planChecks(modelOf(plan), in), "volume-jump");
  ASSERT_EQ(ids(found), std::vector<std::string>{"volume-jump:2026-01-26"});
  EXPECT_EQ(found[0].title, "+53% running volume in week of 26 Jan 2026");
}

// plan-start compares the first planned week with the average of recent actual weeks. Here (40 +
// 50) / 2 = 45, and 80 / 45 − 1 ≈ 0.78, which gives the +78 % in the detail.
TEST(PlanChecks, RulesThatNeedActualKmProduceNothingWithoutIt) {
  records::Plan plan;
  plan.blocks = {block("a", "base", "2026-01-05", 4, 80, 80)};
  PlanCheckInputs in = on("2026-01-05");
  EXPECT_TRUE(ofRule(planChecks(modelOf(plan), in), "plan-start").empty());
  in.actualKm = std::map<std::string, double>{{"2025-12-22", 40}, {"2025-12-29", 50}};
  auto found = ofRule(planChecks(modelOf(plan), in), "plan-start");
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0].detail,
            "80 km planned in the week of 5 Jan 2026 (\u201cBlock a\u201d), against 45 km/week on average over the "
            "last 2 weeks: +78 %.");
  in.actualKm = std::map<std::string, double>{{"2025-12-29", 50}};  // one week is not enough
  EXPECT_TRUE(ofRule(planChecks(modelOf(plan), in), "plan-start").empty());
}

// Override keys are 0-based week indexes as strings, while titles count weeks from 1. A step must
// exceed both 10 % and 5 km: 50→55 only equals them, and 20→24 is 20 % but only 4 km.
TEST(PlanChecks, BlockRampReportsTheBiggestStepAboveTenPercentAndFiveKm) {
  struct Row {
    const char* name;
    std::map<std::string, double> overrides;
    std::optional<std::string> title;
  };
  // In the last row, week 2 steps 50→57 (+14 %), but week 4 steps 66 against the highest of 57, 50
  // and 57, which is +16 %. The larger one is reported, dated 26 Jan.
  const Row rows[] = {
      {"exactly 10 % and 5 km", {{"1", 55}}, std::nullopt},
      {"20 % but 4 km", {{"0", 20}, {"1", 24}, {"2", 20}, {"3", 20}}, std::nullopt},
      {"the biggest step against the highest of 3 weeks before",
       {{"1", 57}, {"2", 50}, {"3", 66}},
       "\u201cBlock r\u201d steps up 16 % in week 4"},
  };
  for (const Row& row : rows) {
    records::Plan plan;
    plan.blocks = {block("r", "volume", "2026-01-05", 4, 50, 50)};
    plan.blocks[0].overrides = row.overrides;
    auto found = ofRule(planChecks(modelOf(plan), on("2026-01-05")), "block-ramp");
    if (!row.title) {
      EXPECT_TRUE(found.empty()) << row.name;
      continue;
    }
    ASSERT_EQ(found.size(), 1u) << row.name;
    EXPECT_EQ(found[0].title, *row.title) << row.name;
    EXPECT_EQ(found[0].weekStart, "2026-01-26") << row.name;
  }
}

// A recovery block above 60 km gets a patch that sets both km to 60 and clears overrides, with no
// kind change. Off-season blocks get a cutback at 6 weeks but not at 5. Return-to-run blocks get
// base with a cutback when rising, or maintenance without one when flat.
TEST(PlanChecks, BlockTypeFitSuggestsAKindAndItsCutback) {
  struct Row {
    const char* kind;
    std::uint32_t weeks;
    double startKm, peakKm;
    const char* label;
    std::optional<std::string> newKind;
    bool cutback;
  };
  const Row rows[] = {
      {"recovery", 2, 70, 70, "Lower to 60 km/week", std::nullopt, false},
      {"offSeason", 6, 40, 60, "Switch to Aerobic volume", "volume", true},
      {"offSeason", 5, 40, 60, "Switch to Aerobic volume", "volume", false},
      {"returnToRun", 8, 40, 50, "Switch to Aerobic base", "base", true},
      {"returnToRun", 8, 45, 45, "Switch to Run maintenance", "maintenance", false},
  };
  for (const Row& row : rows) {
    records::Plan plan;
    plan.blocks = {block("k", row.kind, "2026-01-05", row.weeks, row.startKm, row.peakKm)};
    auto found = ofRule(planChecks(modelOf(plan), on("2026-01-05")), "block-type-fit");
    ASSERT_EQ(found.size(), 1u) << row.kind << " " << row.weeks;
    ASSERT_TRUE(found[0].blockAction);
    const BlockAction& action = *found[0].blockAction;
    EXPECT_EQ(action.label, row.label);
    EXPECT_EQ(action.patch.kind, row.newKind) << row.label;
    EXPECT_EQ(action.patch.cutbackEvery.has_value(), row.cutback) << row.label << " " << row.weeks;
    if (!row.newKind) {
      EXPECT_EQ(action.patch.peakKm, 60);
      EXPECT_EQ(action.patch.startKm, 60);
      EXPECT_TRUE(action.patch.clearOverrides);
    }
  }
  // A block that is over is not checked; one at its ceiling passes.
  records::Plan plan;
  // The recovery block ended 16 Nov, before today, so its 80 km goes unchecked.
  plan.blocks = {block("old", "recovery", "2025-11-03", 2, 80, 80), block("ok", "offSeason", "2026-01-05", 2, 40, 40)};
  EXPECT_TRUE(ofRule(planChecks(modelOf(plan), on("2026-01-05")), "block-type-fit").empty());
}

TEST(PlanChecks, FindingsSortBySeverityThenWeekWithoutWeekFirst) {
  records::Plan plan;
  plan.blocks = {block("a", "base", "2026-03-02", 6, 40, 60), block("b", "base", "2026-03-02", 1, 40, 40)};
  // A long-term goal that names no race in the plan gives the goal-no-race note. The note has no
  // week, so it sorts before the block note dated 2 Mar.
  plan.goals = {records::LongTermGoal{"lt", "Sub 3", 42195, 10800, "2027-10-01"}};
  auto found = planChecks(modelOf(plan), on("2026-01-05"));
  // overlap (critical) first; the gap warning of Jan–Feb; then the notes: the
  // goal without a week before the block notes of 2 March.
  EXPECT_EQ(ids(found), (std::vector<std::string>{"overlap:a:b", "gap:2026-01-05", "goal-no-race:lt",
                                                  "block-no-cutback:a"}));
}

// No findings gives a fixed sentence. Otherwise all three counts appear, zero included, joined by
// middle dots, with "warning" and "note" made plural by count.
TEST(PlanChecks, SubtitleCountsEachSeverity) {
  EXPECT_EQ(planChecksSubtitle({}), "No issues found.");
  EXPECT_EQ(planChecksSubtitle({Severity::Warning, Severity::Info, Severity::Info}),
            "0 must fix \u00b7 1 warning \u00b7 2 notes. Each check names its rule and how strong its evidence is.");
  EXPECT_EQ(planChecksSubtitle({Severity::Critical, Severity::Warning, Severity::Warning, Severity::Info}),
            "1 must fix \u00b7 2 warnings \u00b7 1 note. Each check names its rule and how strong its evidence is.");
}

}  // namespace
