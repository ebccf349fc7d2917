// Plan files: the cut of a block to a span of weeks, making a file from the
// user's plan and from the library, and writing then reading a file back.
#include <gtest/gtest.h>

#include "core/model/blocks/block_weeks.h"
#include "core/share/block_cut.h"
#include "core/share/plan_file.h"
#include "core/share/plan_file_making.h"
#include "tests/core/share/share_fixture.h"

namespace tarvolen::share {
namespace {

using calendar::parseDate;
using testing::modelBlockOf;
using testing::modelPlanOf;
using testing::runBlockJson;

// One cut scenario: the block as JSON, the first and last Mondays to keep, and the expected start
// week and renumbered cutbackWeeks of the result.
struct CutCase {
  const char* name;
  Json block;
  const char* first;
  const char* last;
  const char* startWeek;
  std::optional<std::vector<std::uint32_t>> cutbackWeeks;
};

TEST(CutBlock, KeptWeeksPlanTheSameKmAsTheWholeBlock) {
  // Ten weeks from 5 January, so the block's last week is 9 March.
  Json withOverride = runBlockJson("b-1", "Base", "2026-01-05", 10, 30, 48);
  withOverride["overrides"] = Json{{"5", 44}};
  Json listed = runBlockJson("b-2", "Listed", "2026-01-05", 8, 40, 54);
  // With cutbackEvery cleared, the listed weeks 1, 3 and 6 are the only cutbacks.
  listed["cutbackEvery"] = nullptr;
  listed["cutbackWeeks"] = Json::array({1, 3, 6});
  // The front cut keeps weeks 4-9 (2 February to 9 March). The back cut keeps weeks 0-2 (5 to 19
  // January), because the span starts before the block. The middle cut keeps weeks 2-6 of the
  // listed block, so cutback weeks 3 and 6 become 1 and 4, and week 1 falls away.
  std::vector<CutCase> cases = {
      // 30 ... ramp with cutbacks at weeks 3 and 7 (0-based), an override at week 5.
      {"front cut", withOverride, "2026-02-02", "2026-03-30", "2026-02-02", std::nullopt},
      {"back cut", withOverride, "2025-12-01", "2026-01-19", "2026-01-05", std::nullopt},
      {"middle cut of listed cutbacks", listed, "2026-01-19", "2026-02-16", "2026-01-19",
       std::vector<std::uint32_t>{1, 4}},
  };
  for (const CutCase& c : cases) {
    SCOPED_TRACE(c.name);
    model::ModelBlock block = modelBlockOf(c.block);
    std::vector<double> whole = model::blockWeekKm(block);
    // cutBlock takes the block and the first and last Monday of the span to keep.
    auto cut = cutBlock(block, *parseDate(c.first), *parseDate(c.last));
    ASSERT_TRUE(cut);
    EXPECT_EQ(cut->startWeek, c.startWeek);
    // The cut keeps the block's id; the accept tests show the second piece of a split getting a
    // new one.
    EXPECT_EQ(cut->id, block.id);
    // In every case the cut has no cutbackEvery, and the km checks below show its kept weeks still
    // plan what they did in the whole block.
    EXPECT_EQ(cut->cutbackEvery, std::nullopt);
    // offset is how many weeks the cut starts after the block: 4 for the front cut, 0 for the back
    // cut and 2 for the middle cut.
    int offset = calendar::weeksBetween(block.start, cut->start);
    std::vector<double> kept = model::blockWeekKm(*cut);
    ASSERT_EQ(kept.size(), cut->weeks);
    for (std::size_t i = 0; i < kept.size(); ++i) EXPECT_EQ(kept[i], whole[offset + i]) << "week " << i;
    // startKm becomes the first kept week's km, for example 38 for the front cut.
    EXPECT_EQ(cut->startKm, whole[offset]);
    EXPECT_EQ(cut->cutbackWeeks, c.cutbackWeeks);
  }
}

TEST(CutBlock, FrontCutOfARampWithCutbacks) {
  // 10 weeks 30 → 48 km over the 8 build weeks (2.57 km a step), weeks 3 and
  // 7 cut back to 0.8 of the unrounded week before, week 5 overridden to 44:
  // weeks 4-9 plan 37.7 → 38, 44, 42.9 → 43, 34.3 → 34, 45.4 → 45 and 48.
  Json json = runBlockJson("b-1", "Base", "2026-01-05", 10, 30, 48);
  json["overrides"] = Json{{"5", 44}};
  auto cut = cutBlock(modelBlockOf(json), *parseDate("2026-02-02"), *parseDate("2026-03-30"));
  ASSERT_TRUE(cut);
  // Every kept week is pinned in overrides, counted from 0 at the new start. The JSON repeats the
  // six values traced above, with startKm 38 and peakKm 48.
  EXPECT_EQ(records::toJson(*cut).dump(),
            R"({"id":"b-1","lane":"run","kind":"base","name":"Base","startWeek":"2026-02-02","weeks":6,"startKm":38.0,)"
            R"("peakKm":48.0,"cutbackEvery":null,"cutbackFactor":0.8,"overrides":{"0":38.0,"1":44.0,"2":43.0,"3":34.0,)"
            R"("4":45.0,"5":48.0}})");
}

TEST(CutBlock, OutsideOrWhollyInside) {
  model::ModelBlock block = modelBlockOf(runBlockJson("b-1", "Base", "2026-01-05", 4, 30, 40));
  // The block ends with the week of 26 January, so a span from 2 February keeps nothing and the
  // result is empty.
  EXPECT_FALSE(cutBlock(block, *parseDate("2026-02-02"), *parseDate("2026-03-02")));
  // A span ending 29 December lies wholly before the block's first week of 5 January.
  EXPECT_FALSE(cutBlock(block, *parseDate("2025-11-03"), *parseDate("2025-12-29")));
  auto whole = cutBlock(block, *parseDate("2025-12-29"), *parseDate("2026-02-02"));
  ASSERT_TRUE(whole);
  // A span covering all four weeks returns the block unchanged, down to its JSON.
  EXPECT_EQ(records::toJson(*whole), records::toJson(block));
}

Json samplePlan() {
  // r-1 falls on Monday 2 March and r-2 on Tuesday 3 March, on either side of the send rule
  // checked below. b-2 starts in June, outside every span these tests request.
  return Json{{"races", Json::array({Json{{"id", "r-1"}, {"name", "Spring Half"}, {"date", "2026-03-02"}, {"lane", "run"},
                                          {"distanceM", 21097.5}, {"priority", "A"}},
                                     Json{{"id", "r-2"}, {"name", "Late 10K"}, {"date", "2026-03-03"}, {"lane", "run"},
                                          {"distanceM", 10000}, {"priority", "B"}}})},
              {"goals", Json::array({Json{{"kind", "race"}, {"id", "g-1"}, {"label", "1:45 at Spring Half"},
                                          {"raceId", "r-1"}, {"targetTimeS", 6300}},
                                     Json{{"kind", "race"}, {"id", "g-2"}, {"label", "40 min"}, {"raceId", "r-2"},
                                          {"targetTimeS", 2400}}})},
              {"blocks", Json::array({runBlockJson("b-1", "Base", "2026-01-05", 10, 30, 48),
                                      runBlockJson("b-2", "Later", "2026-06-01", 4, 30, 40)})},
              {"commute", Json{{"kmPerWeek", 0}, {"exceptions", Json::object()}}}};
}

TEST(PlanFileFromPlan, SlicesBlocksRacesAndTheirGoals) {
  // Both dates are Wednesdays: 4 and 25 February lie in the weeks of 2 and 23 February. The title
  // is blank, and the last date is the one written as exportedAt.
  SliceRequest request{"Coach Ana", "  ", *parseDate("2026-02-04"), *parseDate("2026-02-25"), *parseDate("2026-01-20")};
  auto made = planFileFromPlan(modelPlanOf(samplePlan()), request);
  ASSERT_TRUE(made) << made.error();
  // A title of only spaces counts as none and becomes "My plan".
  EXPECT_EQ(made->file.title, "My plan");
  // Both ends snap back to the Monday of their week.
  EXPECT_EQ(made->file.startWeek, "2026-02-02");
  EXPECT_EQ(made->file.endWeek, "2026-02-23");
  ASSERT_EQ(made->file.blocks.size(), 1u);
  // b-1's weeks 4-7 fall in the span; b-2 starts in June and is not sent.
  EXPECT_EQ(made->file.blocks[0].weeks, 4u);
  // The race on the Monday after the last week is sent, the one a day later not.
  ASSERT_EQ(made->file.races.size(), 1u);
  EXPECT_EQ(made->file.races[0].id, "r-1");
  // g-1 follows r-1 into the file, while g-2 stays behind with r-2.
  ASSERT_EQ(made->file.goals.size(), 1u);
  EXPECT_EQ(records::goalId(made->file.goals[0]), "g-1");
  EXPECT_EQ(made->message, "Saved \u201cMy plan\u201d: 1 blocks, 1 race. Send the file to your athlete.");
  // Spaces in the title become hyphens, and .tarvolen is appended.
  EXPECT_EQ(made->fileName, "My-plan.tarvolen");
  // Two-space indentation, keys in order, whole km written without a fraction.
  EXPECT_EQ(made->text.rfind("{\n  \"kind\": \"tarvolen-plan\",\n  \"version\": 1,\n  \"exportedAt\": \"2026-01-20\",\n"
                             "  \"from\": \"Coach Ana\",\n  \"title\": \"My plan\",\n  \"startWeek\": \"2026-02-02\",\n"
                             "  \"endWeek\": \"2026-02-23\",\n  \"blocks\": [\n    {\n      \"id\": \"b-1\",\n",
                             0),
            0u);
  // 38 is week 4 of the 30 to 48 km ramp, written as a whole number.
  EXPECT_NE(made->text.find("\"startKm\": 38,\n"), std::string::npos);
}

TEST(PlanFileFromPlan, WeeksWithoutBlocksSendNothing) {
  // 6 April to 18 May falls between b-1, which ends 9 March, and b-2, which starts 1 June.
  SliceRequest request{"", "Empty", *parseDate("2026-04-06"), *parseDate("2026-05-18"), *parseDate("2026-01-20")};
  auto made = planFileFromPlan(modelPlanOf(samplePlan()), request);
  ASSERT_FALSE(made);
  EXPECT_EQ(made.error(), "Nothing to send: no blocks in those weeks.");
}

TEST(PlanFileFromLibrary, BuildsTheRaceGoalTitleAndWeeks) {
  LibraryRequest request;
  request.from = "Coach";
  request.raceName = "Berlin";
  // A Sunday. The file's weeks end with the Monday of that week, 21 September.
  request.raceDate = *parseDate("2026-09-27");
  request.distance = model::DistanceClass::Marathon;
  request.targetTime = "3:29:00";
  request.currentKm = 40;
  request.weeks = 30;  // bounded to 24
  request.today = *parseDate("2026-01-07");
  // With nowMs and random fixed, the race id below comes out the same every time, so it can be
  // compared exactly.
  request.nowMs = 1767787200000;
  request.random = 0.5;
  auto made = planFileFromLibrary(request);
  ASSERT_TRUE(made) << made.error();
  const PlanFile& f = made->file;
  EXPECT_EQ(f.title, "Marathon plan for Berlin");
  EXPECT_EQ(made->fileName, "Marathon-plan-for-Berlin.tarvolen");
  ASSERT_EQ(f.races.size(), 1u);
  EXPECT_EQ(f.races[0].id, "r-mk3yutc0i000");
  EXPECT_EQ(f.races[0].distanceM, 42195);
  EXPECT_EQ(f.races[0].priority, "A");
  EXPECT_EQ(f.races[0].lane, "run");
  ASSERT_EQ(f.goals.size(), 1u);
  const auto& goal = std::get<records::RaceGoal>(f.goals[0]);
  EXPECT_EQ(goal.label, "3:29:00 at Berlin");
  EXPECT_EQ(goal.raceId, f.races[0].id);
  // 3:29:00 is 3 × 3600 + 29 × 60 = 12540 seconds.
  EXPECT_EQ(goal.targetTimeS, 12540);
  EXPECT_NE(goal.id, f.races[0].id);
  EXPECT_EQ(goal.id.substr(0, 2), "g-");
  int weeks = 0;
  for (const auto& b : f.blocks) weeks += static_cast<int>(b.weeks);
  // The blocks add up to the bounded 24 weeks.
  EXPECT_EQ(weeks, 24);
  // 24 weeks ending with the week of 21 September start 23 weeks (161 days) earlier, on 13 April.
  EXPECT_EQ(f.startWeek, "2026-04-13");
  EXPECT_EQ(f.endWeek, "2026-09-21");
  // endWeek is written after goals.
  EXPECT_EQ(toJson(f).back(), "2026-09-21");
}

TEST(PlanFileFromLibrary, RefusesWhatCannotBeBuilt) {
  // One refused request, with the exact message it must produce.
  struct Case {
    const char* name;
    const char* raceName;
    const char* raceDate;  // "" for none
    const char* target;
    const char* message;
  };
  // The empty targets in the first four cases show that a missing target time is no error. The
  // nine-week race falls one short of 10, and the past race counts as 0 weeks away. 3:29:60 is
  // refused because its seconds reach 60, and the last three targets lack the h:mm:ss shape.
  const Case cases[] = {
      {"blank name", "  ", "2026-09-27", "", "Give the athlete's race a name and a date."},
      {"no date", "Berlin", "", "", "Give the athlete's race a name and a date."},
      // 2026-01-07 lies in the week of 5 January: 8 Mondays to 2 March, plus one.
      {"nine weeks", "Berlin", "2026-03-08", "", "The race is 9 weeks away: a plan needs at least 10."},
      {"in the past", "Berlin", "2026-01-01", "", "The race is 0 weeks away: a plan needs at least 10."},
      {"seconds of 60", "Berlin", "2026-09-27", "3:29:60", "Target time must look like 1:55:00 or 3:59:00."},
      {"one group", "Berlin", "2026-09-27", "210", "Target time must look like 1:55:00 or 3:59:00."},
      {"four groups", "Berlin", "2026-09-27", "1:1:1:1", "Target time must look like 1:55:00 or 3:59:00."},
      {"letters", "Berlin", "2026-09-27", "3h29", "Target time must look like 1:55:00 or 3:59:00."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LibraryRequest request;
    request.raceName = c.raceName;
    if (*c.raceDate) request.raceDate = *parseDate(c.raceDate);
    request.targetTime = c.target;
    // Every case shares today, 7 January, which sets the weeks-away count.
    request.today = *parseDate("2026-01-07");
    auto made = planFileFromLibrary(request);
    ASSERT_FALSE(made);
    EXPECT_EQ(made.error(), c.message);
  }
}

TEST(PlanFileFromLibrary, TenWeeksAwayIsEnoughAndBoundsTheLength) {
  LibraryRequest request;
  request.raceName = "Berlin";
  // A Monday. From the week of 5 January, the nine Mondays from 12 January to 9 March, plus one,
  // make 10 weeks, the least allowed, and the plan fills exactly those 10.
  request.raceDate = *parseDate("2026-03-09");
  request.today = *parseDate("2026-01-07");
  auto made = planFileFromLibrary(request);
  ASSERT_TRUE(made) << made.error();
  int weeks = 0;
  for (const auto& b : made->file.blocks) weeks += static_cast<int>(b.weeks);
  EXPECT_EQ(weeks, 10);
  // No distance is set in this request, and the title names a half marathon.
  EXPECT_EQ(made->file.title, "Half marathon plan for Berlin");
  // No target time was given, so there is no goal.
  EXPECT_TRUE(made->file.goals.empty());
}

TEST(PlanFileText, WrittenAndReadBackEqualsItsInput) {
  // A slice of the sample plan from 12 January to 23 February.
  SliceRequest slice{"Coach Ana", "Spring", *parseDate("2026-01-12"), *parseDate("2026-02-23"), *parseDate("2026-01-10")};
  auto fromPlan = planFileFromPlan(modelPlanOf(samplePlan()), slice);
  ASSERT_TRUE(fromPlan);
  LibraryRequest library;
  // A non-ASCII race name checks that writing and reading keep it intact.
  library.raceName = "Zürich Half";
  library.raceDate = *parseDate("2026-06-14");
  library.targetTime = "1:39:30";
  library.today = *parseDate("2026-01-07");
  auto fromLibrary = planFileFromLibrary(library);
  ASSERT_TRUE(fromLibrary);
  // For both makers, the text must read back and write out byte for byte the same, and the parsed
  // file must equal the one built.
  for (const MadePlanFile* made : {&*fromPlan, &*fromLibrary}) {
    SCOPED_TRACE(made->file.title);
    auto read = readPlanFile(made->text);
    ASSERT_TRUE(read) << read.error();
    EXPECT_EQ(planFileText(*read), made->text);
    EXPECT_EQ(toJson(*read), toJson(made->file));
  }
}

}  // namespace
}  // namespace tarvolen::share
