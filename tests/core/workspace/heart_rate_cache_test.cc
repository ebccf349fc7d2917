// The workspace's heart-rate analysis and cards, kept until their inputs
// change, must equal the stateless functions of the same inputs after every
// step of the shared table (also run against core.wasm by
// tests/wasm/workspace_heart_rate.test.mjs); and an unchanged workspace
// derives nothing again.
#include <fstream>
#include <sstream>
#include <string>

#include "tests/core/workspace/workspace_fixture.h"

namespace tarvolen::test_support {
namespace {

Json heartRateCases() {
  std::ifstream in(std::string(TARVOLEN_CASES_DIR) + "/../workspace/heart_rate_cases.json");
  std::stringstream text;
  text << in.rdbuf();
  // With exceptions off, a missing file parses to a non-array and the cases are an empty array,
  // with a failure recorded.
  Json cases = Json::parse(text.str(), nullptr, false);
  EXPECT_TRUE(cases.is_array()) << "cannot read heart_rate_cases.json";
  return cases.is_array() ? cases : Json::array();
}

// The metrics object the stateless functions take, kept beside the workspace
// by the version rule: a record of version 2 whose text parses is used, any
// other removes the run's record.
struct StatelessMetrics {
  Json byId = Json::object();
  void take(const Json& envelope) {
    std::string id = envelope["activityId"];
    Json parsed = Json::parse(envelope["json"].get<std::string>(), nullptr, false);
    // Version must equal 2 and the text must parse to an object; otherwise the id's record is
    // removed, which does nothing when it has none.
    if (envelope["version"] == 2 && parsed.is_object()) {
      byId[id] = parsed;
    } else {
      byId.erase(id);
    }
  }
};

// `base` with the keys of `extra` added.
Json with(Json base, const Json& extra) {
  // Keys of extra overwrite equal keys of base.
  base.update(extra);
  return base;
}

Json stateless(const std::string& fn, const Json& args) {
  core::CallResult r = statelessCore().call(fn, args);
  EXPECT_TRUE(r) << fn << ": " << (r ? "" : r.error());
  return r ? *r : Json();
}

std::string setting(const Json& settings, const char* key) {
  return settings.contains(key) ? settings[key].get<std::string>() : "";
}

// The running block covering today's week: {"blockKind", "blockName"} or nulls.
Json currentBlock(const Json& plan, const std::string& today) {
  // Compares week starts, so any day of today's week finds the same block.
  calendar::Day week = calendar::weekStartOf(*calendar::parseDate(today));
  for (const Json& b : plan["blocks"]) {
    calendar::Day start = *calendar::parseDate(b["startWeek"].get<std::string>());
    // A block of 4 weeks starting on week W covers W to W+3 but not W+4; only run-lane blocks
    // count, and the first match wins.
    if (b["lane"] == "run" && start <= week && week < calendar::addWeeks(start, b["weeks"].get<int>()))
      return Json{{"blockKind", b["kind"]}, {"blockName", b["name"]}};
  }
  return Json{{"blockKind", nullptr}, {"blockName", ""}};
}

void expectEqualsStateless(WorkspaceCalls& calls, const StatelessMetrics& metrics, const std::string& step) {
  SCOPED_TRACE(step);
  // The stateless inputs are read back from the workspace, so they follow every step already
  // applied.
  Json data = calls.ok("workspaceData");
  Json activities = calls.ok("workspaceActivities")["activities"];
  Json context = calls.ok("trainingContext");
  std::string today = data["today"];
  Json testDates = Json::array();
  for (const Json& t : data["fitnessTests"]) testDates.push_back(t["date"]);
  std::string excludedSetting = setting(data["settings"], "hr_excluded_tests");
  Json excluded = stateless("excludedTests", Json{{"setting", excludedSetting}});
  Json base{{"activities", activities}, {"metrics", metrics.byId}};

  // tests leave out the excluded ones, while detected is the same detection without exclusions.
  Json tests = stateless("detectThresholdTests", with(base, {{"testDates", testDates}, {"excluded", excluded}}));
  Json detected = stateless("detectThresholdTests", with(base, {{"testDates", testDates}}));
  Json measured = stateless("measuredMaxHr", base);
  Json lthr = stateless("lthrOn", Json{{"tests", tests}, {"date", today}});
  Json maxArgs{{"hrMax", setting(data["settings"], "hr_max")}};
  // measured is added only when a maximum was measured; otherwise maxHrInUse gets the setting
  // alone.
  if (!measured.is_null()) maxArgs["measured"] = measured["bpm"];

  Json hr = calls.ok("workspaceHeartRate");
  EXPECT_EQ(hr["tests"], tests);
  EXPECT_EQ(hr["detected"], detected);
  EXPECT_EQ(hr["excluded"], excluded);
  EXPECT_EQ(hr["measuredMax"], measured);
  EXPECT_EQ(hr["lthr"], lthr);
  EXPECT_EQ(hr["maxHr"], stateless("maxHrInUse", maxArgs));
  // With no threshold there are no zones; the zone table takes the measured maximum, not the
  // maximum in use.
  Json zones = lthr.is_null() ? Json()
                              : stateless("zoneTable", Json{{"lthr", lthr}, {"maxHr", measured.is_null() ? Json() : measured["bpm"]}});
  EXPECT_EQ(hr["zones"], zones);
  // trainingContext must carry the same threshold and maximum in use.
  EXPECT_EQ(context["heartRate"], (Json{{"lthr", lthr}, {"maxHr", hr["maxHr"]}}));

  Json zonesCard = stateless("heartRateZonesCard", with(base, {{"testDates", testDates},
                                                                       {"excludedSetting", excludedSetting},
                                                                       {"hrMax", setting(data["settings"], "hr_max")},
                                                                       {"pending", 3},
                                                                       {"vdot", context["weekContext"]["vdot"]},
                                                                       {"today", today},
                                                                       {"races", data["plan"]["races"]}}));
  EXPECT_EQ(calls.ok("workspaceHeartRateZonesCard", Json{{"pending", 3}})["card"], zonesCard);
  // Two time-in-zones windows, each compared with the stateless card for the block covering today.
  for (int weeks : {4, 26}) {
    Json args = with(with(base, {{"tests", tests}, {"today", today}, {"weeks", weeks}}), currentBlock(data["plan"], today));
    if (!measured.is_null()) args["measuredMax"] = measured["bpm"];
    EXPECT_EQ(calls.ok("workspaceTimeInZonesCard", Json{{"weeks", weeks}})["card"], stateless("timeInZonesCard", args))
        << weeks << " weeks";
  }
}

TEST(WorkspaceHeartRate, EqualsTheStatelessFunctionsAfterEveryStep) {
  Json cases = heartRateCases();
  ASSERT_FALSE(cases.empty());
  for (const Json& c : cases) {
    std::string name = c["name"];
    WorkspaceCalls calls;
    calls.ok("workspaceLoad", c["load"]);
    StatelessMetrics metrics;
    for (const Json& e : c["metrics"]) metrics.take(e);
    calls.ok("workspaceSetMetrics", Json{{"metrics", c["metrics"]}});
    expectEqualsStateless(calls, metrics, name + ": loaded");
    for (const Json& step : c["steps"]) {
      // Each step goes to the workspace, and metrics steps are mirrored in the stateless metrics
      // by the same version rule.
      calls.ok(step["fn"], step["args"]);
      if (step["fn"] == "workspaceAddMetrics") metrics.take(step["args"]);
      if (step["fn"] == "workspaceSetMetrics") {
        // A workspaceSetMetrics replaces every record, so the mirror starts empty.
        metrics = StatelessMetrics();
        for (const Json& e : step["args"]["metrics"]) metrics.take(e);
      }
      expectEqualsStateless(calls, metrics, name + ": " + step["name"].get<std::string>());
    }
  }
}

// The table's first case, loaded with its metrics.
Json loadedFirstCase(WorkspaceCalls& calls) {
  Json c = heartRateCases().at(0);
  calls.ok("workspaceLoad", c["load"]);
  calls.ok("workspaceSetMetrics", Json{{"metrics", c["metrics"]}});
  return c;
}

TEST(WorkspaceHeartRate, DerivesAgainOnlyWhatAChangeReaches) {
  WorkspaceCalls calls;
  Json c = loadedFirstCase(calls);
  const workspace::HeartRateState& state = calls.ws.heartRate();
  calls.ok("workspaceHeartRate");
  calls.ok("workspaceHeartRateZonesCard", Json{{"pending", 0}});
  calls.ok("workspaceTimeInZonesCard", Json{{"weeks", 12}});
  // Counters of derivations after each result has been made once.
  std::uint64_t analyses = state.analysesDerived(), cards = state.cardsDerived();

  // Asked again with nothing changed: nothing is derived.
  calls.ok("workspaceHeartRate");
  calls.ok("trainingContext");
  calls.ok("workspaceHeartRateZonesCard", Json{{"pending", 0}});
  calls.ok("workspaceTimeInZonesCard", Json{{"weeks", 12}});
  EXPECT_EQ(state.analysesDerived(), analyses);
  EXPECT_EQ(state.cardsDerived(), cards);

  // Another card argument is a card of its own; the first stays kept.
  calls.ok("workspaceTimeInZonesCard", Json{{"weeks", 4}});
  calls.ok("workspaceTimeInZonesCard", Json{{"weeks", 12}});
  // Weeks 4 is a new card, and weeks 12 asked again is still kept: one card more.
  EXPECT_EQ(state.cardsDerived(), cards + 1);

  // A plan change keeps the tests and the maximum; the cards follow the revision.
  Json block = c["load"]["plan"]["blocks"][1];
  Json moved = block;
  moved["startWeek"] = "2026-07-27";
  calls.ok("workspaceChange", Json{{"change", {{"kind", "block"}, {"before", block}, {"after", moved}}}});
  calls.ok("workspaceHeartRate");
  calls.ok("workspaceTimeInZonesCard", Json{{"weeks", 12}});
  EXPECT_EQ(state.analysesDerived(), analyses);
  // The plan change leaves the analysis as it was, but the weeks-12 card is made again for the new
  // revision: two cards over the start.
  EXPECT_EQ(state.cardsDerived(), cards + 2);

  // Inputs of the analysis each derive it again once.
  const Json changes[] = {
      Json{{"fn", "workspaceAddMetrics"}, {"args", c["metrics"][1]}},
      Json{{"fn", "workspaceSetSettings"}, {"args", {{"settings", {{"hr_excluded_tests", "[\"garmin:1\"]"}}}}}},
      Json{{"fn", "workspaceChange"},
           {"args", {{"change", {{"kind", "test"}, {"before", nullptr},
                                 {"after", {{"id", "t-9"}, {"date", "2026-05-10"}, {"distanceM", 7000}, {"durationS", 1800}}}}}}}},
      Json{{"fn", "workspaceSetActivities"}, {"args", {{"activities", c["load"]["activities"]}}}},
  };
  for (const Json& change : changes) {
    // Even setting the activities the workspace already holds derives the analysis again.
    calls.ok(change["fn"], change["args"]);
    calls.ok("workspaceHeartRate");
    calls.ok("workspaceHeartRate");
    // Two asks after each change add exactly one derivation.
    EXPECT_EQ(state.analysesDerived(), ++analyses) << change["fn"];
  }
}

TEST(WorkspaceHeartRate, MetricsFollowTheVersionRule) {
  WorkspaceCalls calls;
  Json c = loadedFirstCase(calls);
  // Of the eight records, a ride's text is no JSON and one is of version 1.
  EXPECT_EQ(calls.ws.heartRate().metrics().size(), 6u);
  std::uint64_t revision = calls.ws.revision();

  // Index 7 is the eighth record.
  Json older = c["metrics"][7];  // garmin:8, version 1
  EXPECT_EQ(calls.ok("workspaceAddMetrics", older)["used"], false);
  EXPECT_EQ(calls.ws.revision(), revision) << "an unusable record for a run without one changes nothing";

  Json current = older;
  current["version"] = 2;
  EXPECT_EQ(calls.ok("workspaceAddMetrics", current)["used"], true);
  EXPECT_EQ(calls.ws.heartRate().metrics().count("garmin:8"), 1u);
  EXPECT_GT(calls.ws.revision(), revision);

  // A later record of another version replaces it, so the run counts as not analysed.
  EXPECT_EQ(calls.ok("workspaceAddMetrics", older)["used"], false);
  EXPECT_EQ(calls.ws.heartRate().metrics().count("garmin:8"), 0u);

  struct Fault {
    const char* fn;
    Json args;
    const char* error;
  };
  const Fault faults[] = {
      {"workspaceSetMetrics", Json::object(), "missing field `metrics`"},
      {"workspaceSetMetrics", Json{{"metrics", Json::array({Json{{"activityId", "a"}, {"version", 2}}})}},
       "invalid field `metrics` item 0: missing field `json`"},
      {"workspaceAddMetrics", Json{{"activityId", "a"}, {"version", 2.5}, {"json", "{}"}}, "version must be a whole number"},
      {"workspaceTimeInZonesCard", Json{{"weeks", 0}}, "weeks must be a whole number from 1 to 520"},
      {"workspaceHeartRateZonesCard", Json{{"pending", "3"}}, "pending must be a number"},
  };
  for (const Fault& f : faults) {
    // Each call must fail with exactly this error text.
    core::CallResult r = calls.call(f.fn, f.args);
    ASSERT_FALSE(r) << f.fn << " " << f.args.dump();
    EXPECT_EQ(r.error(), f.error) << f.fn;
  }
}

TEST(WorkspaceHeartRate, AnswersNotLoadedBeforeALoad) {
  WorkspaceCalls calls;
  for (const char* fn : {"workspaceSetMetrics", "workspaceAddMetrics", "workspaceHeartRate",
                         "workspaceHeartRateZonesCard", "workspaceTimeInZonesCard"}) {
    // Even with empty arguments the error is about the unloaded workspace, not the missing fields,
    // so that check comes first.
    core::CallResult r = calls.call(fn, Json::object());
    ASSERT_FALSE(r) << fn;
    EXPECT_EQ(r.error(), "the workspace is not loaded") << fn;
  }
}

}  // namespace
}  // namespace tarvolen::test_support
