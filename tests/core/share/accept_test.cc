// Accepting a plan file: the range it replaces in its lanes, the blocks cut
// around it, replaced races and goals, new ids, the preview's lists, and the
// one undoable change through the workspace.
#include <gtest/gtest.h>

#include <algorithm>

#include "core/model/blocks/block_weeks.h"
#include "core/share/plan_file_preview.h"
#include "core/workspace/workspace.h"
#include "tests/core/share/share_fixture.h"

namespace tarvolen::share {
namespace {

using calendar::parseDate;
using testing::modelPlanOf;
using testing::runBlockJson;

// The user's plan: one 12-week run block from 5 January to 29 March, a ride
// block, a run race inside the file's weeks with its goal, a long-term goal.
Json userPlan() {
  // runBlockJson gives a run-lane block, so this one is moved to the ride lane. The file covers
  // only the run lane, which is why the first test expects this block to keep all 12 weeks.
  Json ride = runBlockJson("b-ride", "Commute", "2026-01-05", 12, 80, 100);
  ride["lane"] = "ride";
  ride["kind"] = "cycling";
  // r-old on 15 February lies in the file's weeks (2 to 23 February) and lane, so accepting
  // removes it and g-old with it. g-long names no race and is expected to stay. The user block
  // spans 5 January to 29 March: weeks 0-3 fall before the file, weeks 4-7 inside it and weeks
  // 8-11 after it.
  return Json{{"races", Json::array({Json{{"id", "r-old"}, {"name", "Old 10K"}, {"date", "2026-02-15"}, {"lane", "run"},
                                          {"distanceM", 10000}, {"priority", "B"}}})},
              {"goals", Json::array({Json{{"kind", "race"}, {"id", "g-old"}, {"label", "40 min"}, {"raceId", "r-old"},
                                          {"targetTimeS", 2400}},
                                     Json{{"kind", "longTerm"}, {"id", "g-long"}, {"label", "Sub 3"}, {"distanceM", 42195},
                                          {"targetTimeS", 10800}, {"byDate", "2027-04-01"}}})},
              {"blocks", Json::array({runBlockJson("b-user", "Winter base", "2026-01-05", 12, 30, 52), ride})},
              {"commute", Json{{"kmPerWeek", 0}, {"exceptions", Json::object()}}}};
}

// A coach's file covering 2 to 23 February in the run lane.
Json planFileJson() {
  // startWeek and endWeek are the Mondays of the first and last replaced weeks, so the file spans
  // four weeks, the same four as b-coach. g-stray names r-none, which is not among the file's
  // races, so accepting drops that goal instead of adding it.
  return Json{{"kind", "tarvolen-plan"},
              {"version", 1},
              {"exportedAt", "2026-01-10"},
              {"from", "Coach Ana"},
              {"title", "February block"},
              {"startWeek", "2026-02-02"},
              {"endWeek", "2026-02-23"},
              {"blocks", Json::array({runBlockJson("b-coach", "Threshold", "2026-02-02", 4, 40, 50)})},
              {"races", Json::array({Json{{"id", "r-coach"}, {"name", "Test 5K"}, {"date", "2026-02-22"}, {"lane", "run"},
                                          {"distanceM", 5000}, {"priority", "C"}},
                                     })},
              {"goals", Json::array({Json{{"kind", "race"}, {"id", "g-coach"}, {"label", "19 min"}, {"raceId", "r-coach"},
                                          {"targetTimeS", 1140}},
                                     Json{{"kind", "race"}, {"id", "g-stray"}, {"label", "elsewhere"}, {"raceId", "r-none"},
                                          {"targetTimeS", 1000}}})}};
}

// Returns a pointer into plan.blocks, valid only while that plan lives and its vector is
// unchanged. The tests use nullptr for an absent id to assert that a block was removed.
const model::ModelBlock* findBlock(const model::ModelPlan& plan, const std::string& id) {
  for (const auto& b : plan.blocks)
    if (b.id == id) return &b;
  return nullptr;
}

TEST(AcceptPlanFile, SplitsASpanningBlockAndReplacesRacesAndGoals) {
  model::ModelPlan plan = modelPlanOf(userPlan());
  auto file = readPlanFileJson(planFileJson());
  ASSERT_TRUE(file) << file.error();
  // The same NewIds inputs are used by the preview tests. Here the new ids are only checked
  // against the file's own ids and for their prefix.
  NewIds ids(1767787200000, 0.25);
  auto a = acceptPlanFile(plan, *file, ids);
  ASSERT_TRUE(a) << a.error();
  // from and to follow the file's startWeek and endWeek.
  EXPECT_EQ(calendar::toIso(a->from), "2026-02-02");
  EXPECT_EQ(calendar::toIso(a->to), "2026-02-23");

  // The user's block: weeks 0-3 stay under its id, weeks 8-11 under a new one,
  // each week at the km the whole block planned.
  std::vector<double> whole = model::blockWeekKm(plan.blocks[0]);
  const model::ModelBlock* head = findBlock(a->after, "b-user");
  ASSERT_NE(head, nullptr);
  EXPECT_EQ(head->startWeek, "2026-01-05");
  // Four weeks: 5, 12, 19 and 26 January, the weeks before 2 February.
  EXPECT_EQ(head->weeks, 4u);
  // The head is compared with the first four entries of the unsplit block's weekly km, so cutting
  // must not re-ramp the kept weeks.
  EXPECT_EQ(model::blockWeekKm(*head), std::vector<double>(whole.begin(), whole.begin() + 4));
  // The tail gets a fresh id that the test cannot know, so it is found by name. The id check skips
  // the head, which shares that name.
  const model::ModelBlock* tail = nullptr;
  for (const auto& b : a->after.blocks)
    if (b.name == "Winter base" && b.id != "b-user") tail = &b;
  ASSERT_NE(tail, nullptr);
  EXPECT_EQ(tail->id.substr(0, 2), "b-");
  // 2 March is week 8 of the user block, the first Monday after the file's last week of 23
  // February.
  EXPECT_EQ(tail->startWeek, "2026-03-02");
  EXPECT_EQ(model::blockWeekKm(*tail), std::vector<double>(whole.begin() + 8, whole.end()));
  // The ride lane is not the file's: its block stays whole.
  ASSERT_NE(findBlock(a->after, "b-ride"), nullptr);
  EXPECT_EQ(findBlock(a->after, "b-ride")->weeks, 12u);

  // The old race and its goal go; the coach's race and goal come with new
  // ids; the goal of a race not in the file is left out; the long-term goal stays.
  ASSERT_EQ(a->removedRaces.size(), 1u);
  EXPECT_EQ(a->removedRaces[0].id, "r-old");
  // Only g-old goes, because its race was removed; g-long stays.
  ASSERT_EQ(a->removedGoals.size(), 1u);
  ASSERT_EQ(a->addedRaces.size(), 1u);
  // One, not two: g-stray's race is absent from the file, so only g-coach is added.
  ASSERT_EQ(a->addedGoals.size(), 1u);
  // Ids from the file are replaced, so they cannot clash with ids already in the user's plan.
  EXPECT_NE(a->addedRaces[0].id, "r-coach");
  // The added goal's raceId is rewritten to the new id of its race, which keeps the pair linked.
  EXPECT_EQ(std::get<records::RaceGoal>(a->addedGoals[0]).raceId, a->addedRaces[0].id);
  ASSERT_EQ(a->addedBlocks.size(), 1u);
  EXPECT_NE(a->addedBlocks[0].id, "b-coach");
  std::vector<std::string> goalIds;
  for (const auto& g : a->after.goals) goalIds.push_back(records::goalId(g));
  // The kept long-term goal comes first and the added goal after it.
  EXPECT_EQ(goalIds, (std::vector<std::string>{"g-long", records::goalId(a->addedGoals[0])}));
  EXPECT_EQ(a->after.races.size(), 1u);

  // Only the user block is shortened. The ride block lies in another lane, and b-coach counts
  // among the added blocks.
  ASSERT_EQ(a->shortened.size(), 1u);
  // The label quotes the file's title between curly quotes.
  EXPECT_EQ(a->change.label, "accept \u201cFebruary block\u201d");
}

TEST(AcceptPlanFile, BlocksPartlyInsideKeepOnePieceUnderTheirId) {
  Json planJson = userPlan();
  // b-early runs 19 January to 15 February and loses its two weeks inside the file. b-late runs 16
  // February to 29 March, loses 16 and 23 February and restarts on 2 March with four weeks.
  // b-inside lies wholly within the file.
  planJson["blocks"] = Json::array({runBlockJson("b-early", "Early", "2026-01-19", 4, 30, 40),   // to 15 Feb
                                    runBlockJson("b-late", "Late", "2026-02-16", 6, 40, 50),     // from 16 Feb
                                    runBlockJson("b-inside", "Inside", "2026-02-09", 1, 40, 40)});
  auto file = readPlanFileJson(planFileJson());
  ASSERT_TRUE(file);
  NewIds ids(1, 0.1);
  // planJson keeps userPlan's races and goals; only the blocks are swapped for this test.
  auto a = acceptPlanFile(modelPlanOf(planJson), *file, ids);
  ASSERT_TRUE(a) << a.error();
  ASSERT_NE(findBlock(a->after, "b-early"), nullptr);
  EXPECT_EQ(findBlock(a->after, "b-early")->weeks, 2u);
  ASSERT_NE(findBlock(a->after, "b-late"), nullptr);
  EXPECT_EQ(findBlock(a->after, "b-late")->startWeek, "2026-03-02");
  EXPECT_EQ(findBlock(a->after, "b-late")->weeks, 4u);
  // A block wholly inside the range is removed rather than cut, and it is listed in removedBlocks
  // instead.
  EXPECT_EQ(findBlock(a->after, "b-inside"), nullptr);
  ASSERT_EQ(a->removedBlocks.size(), 1u);
  EXPECT_EQ(a->removedBlocks[0].id, "b-inside");
}

TEST(PreviewPlanFile, ListsWhatChangesAndTheRange) {
  auto file = readPlanFileJson(planFileJson());
  ASSERT_TRUE(file);
  NewIds ids(1767787200000, 0.25);
  checks::PlanCheckInputs inputs;
  inputs.today = *parseDate("2026-01-10");
  auto p = previewPlanFile(modelPlanOf(userPlan()), *file, ids, inputs);
  ASSERT_TRUE(p) << p.error();
  // The range text gives the file's first and last Mondays as day, short month and year, with no
  // leading zero on the day.
  EXPECT_EQ(p->rangeText,
            "Accepting replaces your plan from the week of 2 Feb 2026 to the week of 23 Feb 2026. Everything before "
            "and after stays.");
  // The block, race and goal are listed in that order, each by its label. g-stray does not appear.
  EXPECT_EQ(p->adds, (std::vector<std::string>{"Threshold \u00b7 4 weeks from 2 Feb 2026", "Test 5K \u00b7 22 Feb 2026",
                                                "19 min"}));
  // The split user block is not listed here; it appears under shortens.
  EXPECT_EQ(p->removes, (std::vector<std::string>{"Old 10K \u00b7 15 Feb 2026", "40 min"}));
  // The resume date is the tail's start week, 2 March.
  EXPECT_EQ(p->shortens,
            (std::vector<std::string>{"Winter base ends before 2 Feb 2026 and resumes on 2 Mar 2026"}));
  EXPECT_EQ(p->acceptedMessage,
            "\u201cFebruary block\u201d is now your plan from 2 Feb 2026 to 23 Feb 2026. Undo brings your previous "
            "plan back.");
  // The handover must give at least one line, and each of its findings must be a handover rule.
  EXPECT_FALSE(p->handoverLines.empty());
  for (const checks::Finding& f : p->handover) EXPECT_TRUE(isHandoverRule(f.rule)) << f.rule;
}

// Each block is dumped to JSON and the strings are sorted, so two plans' blocks compare equal
// whatever their order.
std::vector<std::string> sortedBlocks(const records::Plan& plan) {
  std::vector<std::string> out;
  for (const auto& b : plan.blocks) out.push_back(records::toJson(b).dump());
  std::sort(out.begin(), out.end());
  return out;
}

TEST(PreviewPlanFile, AcceptIsOneChangeAndOneUndoRestoresThePlan) {
  workspace::Workspace ws;
  workspace::Loaded loaded;
  loaded.today = *parseDate("2026-01-10");
  // The workspace starts from the user's plan as records, and the preview below reads it back
  // through model::modelPlan.
  loaded.plan = *records::planFromJson(userPlan());
  ws.load(loaded);
  auto file = readPlanFileJson(planFileJson());
  ASSERT_TRUE(file);
  NewIds ids(1767787200000, 0.25);
  checks::PlanCheckInputs inputs;
  inputs.today = loaded.today;
  // Previewing works on a model of the plan and only returns the change; the check below shows the
  // workspace is untouched.
  auto p = previewPlanFile(*model::modelPlan(ws.data().plan), *file, ids, inputs);
  ASSERT_TRUE(p) << p.error();
  // Nothing changes until the change is given to the workspace.
  EXPECT_EQ(sortedBlocks(ws.data().plan), sortedBlocks(loaded.plan));

  // The change built by the preview is applied as one step.
  auto outcome = ws.change(p->accepted.change);
  ASSERT_TRUE(outcome) << outcome.error();
  EXPECT_TRUE(outcome->recorded);
  // The whole acceptance is one history entry, so a single undo reverts blocks, races and goals
  // together.
  EXPECT_EQ(ws.history().size(), 1u);
  EXPECT_EQ(ws.data().plan.blocks.size(), 4u);  // head, tail, ride, coach's block
  EXPECT_EQ(ws.data().plan.races.size(), 1u);
  // The one remaining race is the added one with its new id.
  EXPECT_NE(ws.data().plan.races[0].id, "r-old");

  auto undone = ws.undo();
  ASSERT_TRUE(undone) << undone.error();
  // After undo the blocks, including the user block's original 12 weeks, match the loaded plan
  // again.
  EXPECT_EQ(sortedBlocks(ws.data().plan), sortedBlocks(loaded.plan));
  ASSERT_EQ(ws.data().plan.races.size(), 1u);
  EXPECT_EQ(ws.data().plan.races[0].id, "r-old");
  // Both g-old and g-long are back.
  EXPECT_EQ(ws.data().plan.goals.size(), 2u);
}

}  // namespace
}  // namespace tarvolen::share
