// The workspace's plan findings: the plan checks fed with what the workspace
// holds, the same as the stateless checks given the same inputs, and a preview
// of other blocks that leaves the held plan alone; and the preview of an opened
// plan file checked with the same inputs.
#include <algorithm>
#include <string>

#include "tests/core/workspace/workspace_fixture.h"

namespace tarvolen::test_support {
namespace {

Json runOn(const char* id, const char* start, double km) {
  return Json{{"id", id},          {"start_local", start},      {"sport_type", "Run"},
              {"name", "Easy run"}, {"distance_m", km * 1000},   {"moving_time_s", km * 330}};
}

Json marathonBlock(const char* id, const char* kind, const char* start, int weeks, double startKm, double peakKm) {
  return Json{{"id", id},           {"lane", "run"},      {"kind", kind},           {"name", id},
              {"startWeek", start}, {"weeks", weeks},     {"startKm", startKm},     {"peakKm", peakKm},
              {"cutbackEvery", nullptr}, {"cutbackFactor", 0.8}, {"overrides", Json::object()},
              {"focus", {{"distance", "marathon"}}}};
}

// A marathon build that starts this week well above the last weeks' running,
// with a goal on its race: the start, volume and long-run rules all read the
// workspace's inputs.
Json marathonPlan() {
  return Json{{"races", Json::array({race("r-m", "Spring marathon", "2026-06-14", 42195)})},
              {"goals", Json::array({Json{{"id", "g-m"}, {"kind", "race"}, {"label", "Sub 3:30"},
                                          {"raceId", "r-m"}, {"targetTimeS", 12600}}})},
              {"blocks", Json::array({marathonBlock("b-base", "base", "2026-03-02", 6, 50, 60),
                                      marathonBlock("b-build", "build", "2026-04-13", 7, 62, 75),
                                      marathonBlock("b-taper", "taper", "2026-06-01", 2, 50, 30)})},
              {"commute", {{"kmPerWeek", 0}, {"exceptions", Json::object()}}}};
}

Json loadArgs(Json plan) {
  return Json{{"today", "2026-03-04"},
              {"settings", Json::object()},
              {"plan", std::move(plan)},
              {"ignoredFindings", Json::array({"plan-start:2026-03-02"})},
              // 30 km in each of the two weeks before this one, a 16 km long run
              // in the first; a run of this week counts for neither map.
              {"activities", Json::array({runOn("a1", "2026-02-16T07:00:00", 6), runOn("a2", "2026-02-18T07:00:00", 8),
                                          runOn("a3", "2026-02-21T07:00:00", 16), runOn("a4", "2026-02-24T07:00:00", 14.6),
                                          runOn("a5", "2026-02-28T07:00:00", 15.2), runOn("a6", "2026-03-02T07:00:00", 9)})}};
}

bool lists(const Json& findings, const char* id) {
  return std::any_of(findings.begin(), findings.end(), [id](const Json& f) { return f["id"] == id; });
}

// The plan checks' inputs a workspace loaded with `loadArgs(marathonPlan())`
// should give: the actual km and long runs of the two weeks before today's, and
// the longest planned run of each week from this one to the race week's end,
// generated without edits, races left out.
Json heldCheckInputs(WorkspaceCalls& calls) {
  Json context = calls.ok("trainingContext")["weekContext"];
  Json longest{{"2026-02-16", 16}, {"2026-02-23", 15.2}};
  for (int i = 0; i <= 14; ++i) {
    std::string week = calendar::toIso(calendar::addWeeks(*calendar::parseDate("2026-03-02"), i));
    Json sessions = statelessCore()
                        .call("plannedWeek", Json{{"plan", marathonPlan()}, {"date", week}, {"context", context},
                                                  {"edits", nullptr}})
                        .value();
    double km = 0;
    for (const Json& s : sessions) {
      if (s["sport"] == "run" && s["type"] != "race") km = std::max(km, s["km"].get<double>());
    }
    longest[week] = km;
  }
  Json key = statelessCore().call("keyLongRunKm", Json{{"vdot", context["vdot"]}}).value();
  return Json{{"today", "2026-03-04"},
              {"actualKm", {{"2026-02-16", 30}, {"2026-02-23", 30}}},
              {"longestRunKm", longest},
              {"keyLongRunKm", key}};
}

TEST(WorkspacePlanFindings, EqualThePlanChecksOfTheSameInputs) {
  WorkspaceCalls calls;
  calls.ok("workspaceLoad", loadArgs(marathonPlan()));
  Json reply = calls.ok("workspacePlanFindings");

  Json args = heldCheckInputs(calls);
  args["plan"] = marathonPlan();
  Json expected = statelessCore().call("planChecks", args).value();
  // Each finding follows with the line naming the method card of its rule.
  for (Json& f : expected) f["why"] = statelessCore().call("methodRuleLink", Json{{"rule", f["rule"]}}).value();
  EXPECT_EQ(reply["findings"], expected);
  EXPECT_EQ(reply["revision"], calls.ok("workspaceData")["revision"]);
  EXPECT_EQ(reply["subtitle"], statelessCore().call("planChecksSubtitle", Json{{"findings", expected}}).value());

  // The actual km drive the start rule; the panel offers no ignoring, so the
  // ignored id stays listed.
  EXPECT_TRUE(lists(reply["findings"], "plan-start:2026-03-02"));
  // The long-run count is given: the goal's detail counts its long runs.
  auto goalFit = std::find_if(reply["findings"].begin(), reply["findings"].end(),
                              [](const Json& f) { return f["id"] == "goal-fit:g-m"; });
  ASSERT_NE(goalFit, reply["findings"].end());
  EXPECT_NE((*goalFit)["detail"].get<std::string>().find(" in those weeks."), std::string::npos);
}

TEST(WorkspacePlanFindings, FollowTheHeldPlanFromOneRevisionToTheNext) {
  WorkspaceCalls calls;
  calls.ok("workspaceLoad", loadArgs(marathonPlan()));
  Json first = calls.ok("workspacePlanFindings");
  EXPECT_EQ(calls.ok("workspacePlanFindings"), first);

  // Deleting the taper leaves race week inside no block.
  EXPECT_FALSE(lists(first["findings"], "taper:r-m"));
  Json taper = marathonPlan()["blocks"][2];
  calls.ok("workspaceChange", Json{{"change", {{"kind", "block"}, {"before", taper}, {"after", nullptr}}}});
  Json after = calls.ok("workspacePlanFindings");
  EXPECT_GT(after["revision"], first["revision"]);
  EXPECT_TRUE(lists(after["findings"], "taper:r-m"));

  calls.ok("workspaceUndo");
  Json undone = calls.ok("workspacePlanFindings");
  EXPECT_EQ(undone["findings"], first["findings"]);
}

TEST(WorkspacePlanFindings, APreviewChecksOtherBlocksWithoutChangingTheHeldPlan) {
  WorkspaceCalls calls;
  calls.ok("workspaceLoad", loadArgs(marathonPlan()));
  Json held = calls.ok("workspacePlanFindings");
  Json data = calls.ok("workspaceData");

  // The taper dragged one week earlier: it ends the week before the race.
  Json blocks = marathonPlan()["blocks"];
  blocks[2]["startWeek"] = "2026-05-25";
  Json preview = calls.ok("workspacePlanFindings", Json{{"previewBlocks", blocks}});
  EXPECT_NE(preview["findings"], held["findings"]);
  EXPECT_TRUE(lists(preview["findings"], "overlap:b-build:b-taper"));
  EXPECT_FALSE(lists(held["findings"], "overlap:b-build:b-taper"));

  // The same as a workspace holding those blocks.
  WorkspaceCalls moved;
  Json plan = marathonPlan();
  plan["blocks"] = blocks;
  moved.ok("workspaceLoad", loadArgs(plan));
  EXPECT_EQ(preview["findings"], moved.ok("workspacePlanFindings")["findings"]);
  EXPECT_EQ(preview["subtitle"], moved.ok("workspacePlanFindings")["subtitle"]);

  // Nothing held moved, and the held findings are still the held plan's.
  EXPECT_EQ(calls.ok("workspaceData"), data);
  EXPECT_EQ(calls.ok("workspacePlanFindings"), held);
}

TEST(WorkspacePlanFindings, RefuseUnreadablePreviews) {
  WorkspaceCalls calls;
  EXPECT_EQ(calls.call("workspacePlanFindings").error(), "the workspace is not loaded");
  calls.ok("workspaceLoad", loadArgs(marathonPlan()));
  struct Row {
    Json preview;
    const char* error;
  };
  const Row rows[] = {
      {Json("b-base"), "previewBlocks must be a list"},
      {Json::array({Json{{"id", "b-x"}}}), "invalid field `previewBlocks` item 0: "},
  };
  for (const Row& row : rows) {
    core::CallResult r = calls.call("workspacePlanFindings", Json{{"previewBlocks", row.preview}});
    ASSERT_FALSE(r) << row.error;
    EXPECT_EQ(r.error().rfind(row.error, 0), 0u) << r.error();
  }
  // An empty list is a preview of a plan without blocks.
  Json empty = calls.ok("workspacePlanFindings", Json{{"previewBlocks", Json::array()}});
  EXPECT_TRUE(lists(empty["findings"], "taper:r-m"));
}

Json planFile(const char* title, const char* startWeek, const char* endWeek, Json blocks) {
  return Json{{"kind", "tarvolen-plan"}, {"version", 1},         {"exportedAt", "2026-03-01"},
              {"from", "Coach Ana"},     {"title", title},       {"startWeek", startWeek},
              {"endWeek", endWeek},      {"blocks", blocks},     {"races", Json::array()},
              {"goals", Json::array()}};
}

// Rides beside the marathon build: the running weeks stay as they are.
Json rideFile() {
  Json ride = marathonBlock("c-1", "cycling", "2026-03-16", 7, 80, 140);
  ride["lane"] = "ride";
  ride.erase("focus");
  return planFile("Spring rides", "2026-03-16", "2026-04-27", Json::array({ride}));
}

// A coach's build in place of the user's, with much longer weeks.
Json buildFile() {
  return planFile("Coach build", "2026-04-13", "2026-05-25",
                  Json::array({marathonBlock("x-build", "build", "2026-04-13", 7, 64, 95)}));
}

Json previewArgs(Json file) { return Json{{"file", std::move(file)}, {"nowMs", 1772600000000}, {"random", 0.25}}; }

Json counts(const Json& findings) {
  Json c{{"mustFix", 0}, {"warnings", 0}};
  for (const Json& f : findings) {
    if (f["severity"] == "critical") c["mustFix"] = c["mustFix"].get<int>() + 1;
    if (f["severity"] == "warning") c["warnings"] = c["warnings"].get<int>() + 1;
  }
  return c;
}

TEST(WorkspacePreviewPlanFile, EqualsTheStatelessPreviewGivenTheHeldInputs) {
  WorkspaceCalls calls;
  calls.ok("workspaceLoad", loadArgs(marathonPlan()));
  Json data = calls.ok("workspaceData");
  Json preview = calls.ok("workspacePreviewPlanFile", previewArgs(rideFile()));

  Json args = heldCheckInputs(calls);
  args.update(previewArgs(rideFile()));
  args["plan"] = marathonPlan();
  EXPECT_EQ(preview, statelessCore().call("previewPlanFile", args).value());
  EXPECT_EQ(preview["adds"], Json::array({"c-1 \u00b7 7 weeks from 16 Mar 2026"}));
  // Nothing held moved.
  EXPECT_EQ(calls.ok("workspaceData"), data);
}

// A sub-3 goal: the user's build peaks at 75 km, short of the 90 km such
// runners typically reach; the coach's build peaks at 95.
Json subThreePlan() {
  Json plan = marathonPlan();
  plan["goals"][0]["targetTimeS"] = 10800;
  plan["goals"][0]["label"] = "Sub 3:00";
  return plan;
}

TEST(WorkspacePreviewPlanFile, CountsWhatTheChecksPanelShowsBeforeAndAfterAccepting) {
  WorkspaceCalls calls;
  calls.ok("workspaceLoad", loadArgs(subThreePlan()));
  Json preview = calls.ok("workspacePreviewPlanFile", previewArgs(buildFile()));
  EXPECT_EQ(preview["now"], (Json{{"mustFix", 0}, {"warnings", 2}}));
  EXPECT_EQ(preview["after"], (Json{{"mustFix", 0}, {"warnings", 1}}));
  EXPECT_EQ(preview["now"], counts(calls.ok("workspacePlanFindings")["findings"]));

  calls.ok("workspaceChange", Json{{"change", preview["change"]}});
  EXPECT_EQ(preview["after"], counts(calls.ok("workspacePlanFindings")["findings"]));
}

TEST(WorkspacePreviewPlanFile, CountsWithTheHeldActuals) {
  // 105 km in the week of 23 Feb, within the 16 weeks before the race: the
  // season's peak then fits the goal already now. The one warning left is the
  // missing recovery after the race.
  Json bigWeek = Json::array();
  const char* days[] = {"2026-02-23", "2026-02-24", "2026-02-25", "2026-02-26",
                        "2026-02-27", "2026-02-28", "2026-03-01"};
  for (int i = 0; i < 7; ++i) {
    std::string id = "big-" + std::to_string(i);
    bigWeek.push_back(runOn(id.c_str(), (std::string(days[i]) + "T07:00:00").c_str(), 15));
  }
  struct Row {
    const char* name;
    Json activities;
    Json now;
    Json after;
  };
  const Row rows[] = {
      {"no runs", Json::array(), Json{{"mustFix", 0}, {"warnings", 2}}, Json{{"mustFix", 0}, {"warnings", 1}}},
      {"a 105 km week", bigWeek, Json{{"mustFix", 0}, {"warnings", 1}}, Json{{"mustFix", 0}, {"warnings", 1}}},
  };
  for (const Row& row : rows) {
    WorkspaceCalls calls;
    Json args = loadArgs(subThreePlan());
    args["activities"] = row.activities;
    calls.ok("workspaceLoad", args);
    Json preview = calls.ok("workspacePreviewPlanFile", previewArgs(buildFile()));
    EXPECT_EQ(preview["now"], row.now) << row.name;
    EXPECT_EQ(preview["after"], row.after) << row.name;
  }
}

TEST(WorkspacePreviewPlanFile, RefusesUntilLoadedAndUnreadableArguments) {
  WorkspaceCalls calls;
  EXPECT_EQ(calls.call("workspacePreviewPlanFile", previewArgs(buildFile())).error(), "the workspace is not loaded");
  calls.ok("workspaceLoad", loadArgs(marathonPlan()));
  Json noBlockWeeks = buildFile();
  noBlockWeeks["blocks"][0]["weeks"] = 0;
  Json badRandom = previewArgs(buildFile());
  badRandom["random"] = 1;
  struct Row {
    Json args;
    const char* error;
  };
  const Row rows[] = {
      {previewArgs("a file"), "file must be a plan file object"},
      {previewArgs(noBlockWeeks), "This plan file has an invalid block."},
      {badRandom, "random must be a number from 0 to below 1"},
  };
  for (const Row& row : rows) {
    core::CallResult r = calls.call("workspacePreviewPlanFile", row.args);
    ASSERT_FALSE(r) << row.error;
    EXPECT_EQ(r.error(), row.error);
  }
}

}  // namespace
}  // namespace tarvolen::test_support
