// The workspace's weeks, kept per week and derived again only where a change
// reaches, must equal the stateless `plannedWeek` of the same plan, edits and
// week context byte for byte, after every step of every case below; so must
// the weeks generated without edits (`generateWeek`) and the plan findings that
// read them.
#include <fstream>
#include <sstream>
#include <string>

#include "tests/core/workspace/workspace_fixture.h"

namespace tarvolen::test_support {
namespace {

using calendar::Day;

constexpr const char* kFirstWeek = "2025-12-22";  // two weeks before the season
constexpr int kWeeksCompared = 60;

// Every compared week: the workspace's text against the stateless function's.
void expectWeeksEqualStateless(WorkspaceCalls& calls, const std::string& step) {
  Json data = calls.ok("workspaceData");
  Json context = calls.ok("trainingContext");
  Day first = *calendar::parseDate(kFirstWeek);
  for (int i = 0; i < kWeeksCompared; ++i) {
    Day w = calendar::addWeeks(first, i);
    std::string week = calendar::toIso(w);
    Json args{{"plan", data["plan"]},
              {"date", week},
              {"context", context["weekContext"]},
              {"edits", data["weekEdits"].contains(week) ? data["weekEdits"][week] : Json()}};
    std::string stateless = statelessCore().callText("plannedWeek", args.dump());
    auto derived = calls.ws.weekSessionsJson(w);
    ASSERT_TRUE(derived) << step << ", week " << week << ": " << derived.error();
    EXPECT_EQ("{\"ok\":" + **derived + "}", stateless) << step << ", week " << week;

    // Without edits; a week with edits is kept apart from its edited form.
    Json generateArgs{{"plan", data["plan"]}, {"date", week}, {"context", context["weekContext"]}};
    Json generated = statelessCore().call("generateWeek", generateArgs).value();
    EXPECT_EQ(calls.ok("workspaceGeneratedWeek", Json{{"date", week}}), generated) << step << ", week " << week;
  }
}

// The held plan's findings read the kept weeks; a preview of the same blocks
// generates every week afresh. Both must agree after every step.
void expectFindingsEqualFreshOnes(WorkspaceCalls& calls, const std::string& step) {
  Json blocks = calls.ok("workspaceData")["plan"]["blocks"];
  Json held = calls.ok("workspacePlanFindings");
  Json fresh = calls.ok("workspacePlanFindings", Json{{"previewBlocks", blocks}});
  EXPECT_EQ(held["findings"], fresh["findings"]) << step;
  EXPECT_EQ(held["subtitle"], fresh["subtitle"]) << step;
}

// The shared table (also run against core.wasm by tests/wasm/workspace.test.mjs):
// each case loads a workspace and takes its steps, each a workspace function call.
Json cacheCases() {
  std::ifstream in(std::string(TARVOLEN_CASES_DIR) + "/../workspace/cache_cases.json");
  std::stringstream text;
  text << in.rdbuf();
  Json cases = Json::parse(text.str(), nullptr, false);
  EXPECT_TRUE(cases.is_array()) << "cannot read cache_cases.json";
  return cases.is_array() ? cases : Json::array();
}

TEST(WorkspaceWeeks, EqualTheStatelessWeeksAfterEveryChange) {
  Json cases = cacheCases();
  ASSERT_FALSE(cases.empty());
  for (const Json& c : cases) {
    std::string name = c["name"];
    WorkspaceCalls calls;
    calls.ok("workspaceLoad", c["load"]);
    expectWeeksEqualStateless(calls, name + ": loaded");
    for (const Json& step : c["steps"]) {
      calls.ok(step["fn"], step["args"]);
      expectWeeksEqualStateless(calls, name + ": " + step["name"].get<std::string>());
    }
  }
}

TEST(WorkspaceWeeks, PlanFindingsEqualThoseOfWeeksGeneratedAfresh) {
  for (const Json& c : cacheCases()) {
    std::string name = c["name"];
    WorkspaceCalls calls;
    calls.ok("workspaceLoad", c["load"]);
    expectFindingsEqualFreshOnes(calls, name + ": loaded");
    for (const Json& step : c["steps"]) {
      calls.ok(step["fn"], step["args"]);
      expectFindingsEqualFreshOnes(calls, name + ": " + step["name"].get<std::string>());
    }
  }
}

Json blockOf(WorkspaceCalls& calls, const std::string& id) {
  Json data = calls.ok("workspaceData");
  for (const Json& b : data["plan"]["blocks"])
    if (b["id"] == id) return b;
  ADD_FAILURE() << "no block " << id;
  return Json();
}

// A "block" change moving the block by `weeks`.
Json moveBlock(WorkspaceCalls& calls, const std::string& id, int weeks) {
  Json before = blockOf(calls, id);
  Json after = before;
  after["startWeek"] =
      calendar::toIso(calendar::addWeeks(*calendar::parseDate(before["startWeek"].get<std::string>()), weeks));
  return Json{{"kind", "block"}, {"before", before}, {"after", after}};
}

Json loadArgs(const Json& plan) {
  return Json{{"today", "2026-01-07"}, {"settings", {{"gym_per_week", "1"}}}, {"plan", plan}};
}

// Moving one block derives again only the weeks whose inputs it changed:
// its own weeks and those it leaves or enters, and the weeks of its marathon
// chain whose fixed long run it moves.
TEST(WorkspaceWeeks, MovingOneBlockDerivesOnlyTheWeeksItTouches) {
  WorkspaceCalls calls;
  calls.ok("workspaceLoad", loadArgs(seasonPlan()));
  Json summary = Json::parse(calls.text("seasonSummary", Json::object()));
  std::size_t total = summary["weeks"].size();
  ASSERT_EQ(total, 46u);  // the first block's week to the last block's end
  std::uint64_t before = calls.ws.weeksGenerated();
  calls.ok("workspaceChange", Json{{"change", moveBlock(calls, "b-speed", 1)}});
  calls.text("seasonSummary", Json::object());
  std::uint64_t derived = calls.ws.weeksGenerated() - before;
  // b-speed (weeks 30..37) moves onto 31..38, the first week of b-threshold:
  // weeks 30..38 change, and a fitness test it pushes along may move a few more.
  EXPECT_GE(derived, 9u);
  EXPECT_LE(derived, 14u) << "of " << total;

  // Nothing changed: nothing derived, and the plan checks read the same weeks.
  before = calls.ws.weeksGenerated();
  calls.text("seasonSummary", Json::object());
  calls.ok("workspacePlanFindings");
  EXPECT_EQ(calls.ws.weeksGenerated(), before);

  // Editing one week derives that week alone.
  std::string week = weekOf(5);
  Json edits{{"weekStart", week}, {"sessions", Json::object()}, {"added", Json::array()}};
  Json after = edits;
  after["sessions"][week + ":run:2:easy"] = Json{{"title", "Easy by the river"}};
  calls.ok("workspaceChange", Json{{"change", {{"kind", "weekEdits"}, {"before", edits}, {"after", after}}}});
  before = calls.ws.weeksGenerated();
  calls.text("seasonSummary", Json::object());
  EXPECT_EQ(calls.ws.weeksGenerated() - before, 1u);
  // The plan checks read that week without its edits: generated once, then kept.
  before = calls.ws.weeksGenerated();
  calls.ok("workspacePlanFindings");
  EXPECT_EQ(calls.ws.weeksGenerated() - before, 1u);
  calls.ok("workspaceGeneratedWeek", Json{{"date", week}});
  EXPECT_EQ(calls.ws.weeksGenerated() - before, 1u);

  // A chain block changed in what the chain's long runs do not read derives
  // its own ten weeks, not the chain's other ten.
  Json build = blockOf(calls, "b-build");
  Json renamed = build;
  renamed["name"] = "Marathon · Long build";
  calls.ok("workspaceChange", Json{{"change", {{"kind", "block"}, {"before", build}, {"after", renamed}}}});
  before = calls.ws.weeksGenerated();
  calls.text("seasonSummary", Json::object());
  EXPECT_EQ(calls.ws.weeksGenerated() - before, 10u);
}

// The block editor's draft: the held block answers from the kept weeks, a
// changed draft is generated with it in place, a new one with it added.
TEST(WorkspaceWeeks, AGeneratedWeekOfADraftBlockHasTheDraftInPlace) {
  WorkspaceCalls calls;
  calls.ok("workspaceLoad", loadArgs(seasonPlan()));
  Json context = calls.ok("trainingContext")["weekContext"];
  Json held = blockOf(calls, "b-speed");
  Json grown = held;
  grown["peakKm"] = held["peakKm"].get<double>() + 10;
  Json added = held;
  added["id"] = "b-new";
  added["startWeek"] = weekOf(60);
  struct Row {
    const char* name;
    Json block;
    std::string week;
  };
  const Row rows[] = {
      {"the held block", held, held["startWeek"]},
      {"a draft with a higher peak", grown, grown["startWeek"]},
      {"a block not yet in the plan", added, added["startWeek"]},
  };
  for (const Row& row : rows) {
    Json plan = seasonPlan();
    bool found = false;
    for (Json& b : plan["blocks"])
      if (b["id"] == row.block["id"]) {
        b = row.block;
        found = true;
      }
    if (!found) plan["blocks"].push_back(row.block);
    Json expected =
        statelessCore().call("generateWeek", Json{{"plan", plan}, {"date", row.week}, {"context", context}}).value();
    EXPECT_EQ(calls.ok("workspaceGeneratedWeek", Json{{"date", row.week}, {"block", row.block}}), expected)
        << row.name;
  }
  EXPECT_EQ(calls.ok("workspaceGeneratedWeek", Json{{"date", weekOf(2)}, {"block", held}}),
            calls.ok("workspaceGeneratedWeek", Json{{"date", weekOf(2)}}));

  Json unreadable = held;
  unreadable["startWeek"] = "2026-01-07";  // a Wednesday
  core::CallResult refused = calls.call("workspaceGeneratedWeek", Json{{"date", weekOf(2)}, {"block", unreadable}});
  ASSERT_FALSE(refused);
  EXPECT_NE(refused.error().find("must start on a Monday"), std::string::npos) << refused.error();
  EXPECT_EQ(calls.call("workspaceGeneratedWeek", Json{{"date", "someday"}}).error(), "invalid date 'someday'");
}

}  // namespace
}  // namespace tarvolen::test_support
