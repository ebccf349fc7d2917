// The dashboard analyses computed from what the workspace holds equal the
// stateless functions given the same data, are kept while nothing changes,
// and follow a change of the plan.
#include <gtest/gtest.h>

#include <string>

#include "tests/core/workspace/workspace_fixture.h"

namespace tarvolen::test_support {
namespace {

// Eight weeks of runs with heart rate before the fifth week of the season,
// two weeks of health days and a 3:15 goal on the spring marathon.
Json loadArgs() {
  // The season plan from the fixture gets one race goal on the marathon r-m, and 11700 seconds is
  // the 3:15:00 that the profile card's title shows.
  Json plan = seasonPlan();
  plan["goals"] = Json::array(
      {Json{{"kind", "race"}, {"id", "g-m"}, {"label", "Sub 3:15"}, {"raceId", "r-m"}, {"targetTimeS", 11700}}});
  Json activities = Json::array(), health = Json::array();
  // Every date is counted back from the first day of weekOf(4), so all runs and health days lie
  // before the day the workspace is loaded on.
  calendar::Day today = *calendar::parseDate(weekOf(4));
  // Every second day from 56 back to 2 gives 28 runs; days 56, 42, 28 and 14 are divisible by 14
  // and become 24 km long runs in 8400 s, and the rest are 10 km in 3000 s, all at 150 bpm.
  for (int back = 56; back >= 1; back -= 2) {
    std::string date = calendar::toIso(calendar::addDays(today, -back));
    activities.push_back(Json{{"id", "garmin:" + date}, {"start_local", date + "T07:00:00"}, {"sport_type", "Run"},
                              {"name", "Run"}, {"distance_m", back % 14 == 0 ? 24000 : 10000},
                              {"moving_time_s", back % 14 == 0 ? 8400 : 3000}, {"avg_hr", 150}});
  }
  // Fourteen days back to today: the last seven (back 6 to 0) rest at 54 bpm and the seven before
  // at 48, which the readiness tile reports as 6 bpm above the usual 48.
  for (int back = 13; back >= 0; --back)
    health.push_back(Json{{"date", calendar::toIso(calendar::addDays(today, -back))},
                          {"restingHr", back < 7 ? 54 : 48},
                          {"sleepS", 25000}});
  // hr_max is a string, the form the settings hold, while the stateless card below takes maxHr as
  // the number 190.
  return Json{{"today", weekOf(4)}, {"settings", {{"hr_max", "190"}}}, {"plan", plan},
              {"activities", activities}, {"healthDays", health}};
}

// A failed call is reported with its error and gives a null Json, so the test goes on to its other
// checks.
Json stateless(const std::string& fn, const Json& args) {
  core::CallResult r = statelessCore().call(fn, args);
  EXPECT_TRUE(r) << fn << ": " << (r ? "" : r.error());
  return r ? *r : Json();
}

TEST(WorkspaceAnalysisCards, EqualTheStatelessFunctions) {
  WorkspaceCalls calls;
  Json load = loadArgs();
  calls.ok("workspaceLoad", load);
  // The activities are read back from the workspace, so the stateless card gets them in the form
  // the workspace holds them rather than as they were loaded.
  Json activities = calls.ok("workspaceActivities")["activities"];
  // reference and goal are derived first because the stateless estimate card takes both as inputs.
  Json reference = stateless("referenceResult", Json{{"settings", load["settings"]}});
  Json goal = stateless("marathonGoal", Json{{"plan", load["plan"]}, {"today", load["today"]}});
  Json card = stateless("marathonEstimateCard", Json{{"activities", activities},
                                                     {"tests", Json::array()},
                                                     {"races", load["plan"]["races"]},
                                                     {"blocks", load["plan"]["blocks"]},
                                                     {"reference", reference},
                                                     {"maxHr", 190},
                                                     {"goal", goal},
                                                     {"today", load["today"]}});
  Json estimate = calls.ok("workspaceMarathonEstimate");
  // The workspace wraps its card in value; only that part is compared, and the card must not be
  // the empty one.
  EXPECT_EQ(estimate["value"], card);
  EXPECT_FALSE(card["empty"].get<bool>());

  Json readiness = calls.ok("workspaceReadiness", Json{{"part", "tiles"}});
  EXPECT_EQ(readiness["value"], stateless("recoveryCard", Json{{"days", load["healthDays"]},
                                                               {"date", load["today"]},
                                                               {"part", "tiles"}}));
  EXPECT_EQ(readiness["value"]["tiles"][0]["note"]["text"], "▲ 6 bpm vs your usual (48)");

  // pending 28 equals the number of runs, none of which has a metrics record yet, and the subtitle
  // and footer report it.
  Json value = calls.ok("workspaceTrainingProfile", Json{{"windowDays", 91}, {"pending", 28}})["value"];
  Json profile = value["profile"];
  EXPECT_EQ(profile["goal"]["label"], "Sub 3:15");
  EXPECT_EQ(profile["items"].size(), 4u);
  EXPECT_EQ(profile["runsWithoutMetrics"], 28);
  // Without files only endurance is measured, and it decides a marathon.
  Json profileCard = value["card"];
  EXPECT_EQ(profileCard["title"], "Training profile vs “Sub 3:15” (3:15:00)");
  // Only the first 36 characters are compared, up to the word before the figure.
  EXPECT_EQ(profileCard["insight"]["text"].get<std::string>().substr(0, 36), "Weakest area: endurance (volume), at");
  EXPECT_EQ(profileCard["rows"][3]["tag"]["text"], "limiter");
  EXPECT_EQ(profileCard["rows"][1]["tag"]["text"], "key");
  // Row 0 has neither a tag nor a percentage, and the percentage shows as a dash.
  EXPECT_TRUE(profileCard["rows"][0]["tag"].is_null());
  EXPECT_EQ(profileCard["rows"][0]["pctText"], "–");
  EXPECT_TRUE(profileCard["subtitle"].get<std::string>().ends_with(" · analysing 28 more activity files…"));
  EXPECT_EQ(profileCard["footer"], "0 runs analysed, 28 without an activity file. 100 % = what “Sub 3:15” needs.");
}

// The stored metrics the workspace holds carry the best efforts, drift and fade
// the profile reads: a run with a fast kilometre measures speed.
TEST(WorkspaceAnalysisCards, ProfileReadsTheHeldBestEfforts) {
  WorkspaceCalls calls;
  Json load = loadArgs();
  calls.ok("workspaceLoad", load);
  // Asks for a fresh profile each time and returns the speed item's pct, or null when there is no
  // speed item.
  auto speedPct = [&] {
    Json items = calls.ok("workspaceTrainingProfile", Json{{"windowDays", 91}})["value"]["profile"]["items"];
    for (const Json& item : items)
      if (item["area"] == "speed") return item["pct"];
    return Json();
  };
  EXPECT_TRUE(speedPct().is_null());
  // The last activity in the list is the run two days before today.
  std::string id = load["activities"][load["activities"].size() - 1]["id"];
  calls.ok("workspaceAddMetrics",
           Json{{"activityId", id},
                {"version", 2},
                {"json", R"({"durationS":3000,"distanceM":10000,"bestDistances":[{"distanceM":1000,"timeS":215}],)"
                         R"("bestDurations":[{"durationS":720,"distanceM":3300,"avgHr":172}],"decouplingPct":2.5,"fadePct":1.5})"}});
  // One metrics record with a 215 s kilometre is enough to give the speed area a number.
  EXPECT_TRUE(speedPct().is_number());
}

TEST(WorkspaceAnalysisCards, KeptUntilTheRevisionChanges) {
  WorkspaceCalls calls;
  calls.ok("workspaceLoad", loadArgs());
  Json first = calls.ok("workspaceSeasonForecast");
  ASSERT_FALSE(first["value"].is_null());
  EXPECT_EQ(first["value"]["rows"]["rows"].size(), 5u);
  EXPECT_EQ(first["value"]["deciding"], Json::array({"threshold", "endurance", "durability"}));
  // The second ask with nothing changed returns the same reply, revision included.
  EXPECT_EQ(calls.ok("workspaceSeasonForecast"), first);

  // A higher peak for the volume block raises its average weekly km.
  Json plan = loadArgs()["plan"];
  Json before = plan["blocks"][1], after = before;
  after["peakKm"] = 90;
  // The forecast's average weekly run km for block b-volume, or -1 when no effect names that
  // block.
  auto volumeKm = [](const Json& forecast) {
    for (const Json& e : forecast["value"]["effects"])
      if (e["block"]["id"] == "b-volume") return e["avg"]["runKm"].get<double>();
    return -1.0;
  };
  calls.ok("workspaceChange", Json{{"change", {{"kind", "block"}, {"before", before}, {"after", after}}}});
  Json changed = calls.ok("workspaceSeasonForecast");
  // The recorded change raises the revision, and the forecast is derived again from the new plan.
  EXPECT_GT(changed["revision"].get<std::uint64_t>(), first["revision"].get<std::uint64_t>());
  EXPECT_GT(volumeKm(changed), volumeKm(first));
  // Makes sure the block was found with positive km, so the rise above is a real one.
  EXPECT_GT(volumeKm(first), 0);
}

TEST(WorkspaceAnalysisCards, WithoutAGoalNoProfileOrForecast) {
  WorkspaceCalls calls;
  Json load = loadArgs();
  load["plan"]["goals"] = Json::array();
  calls.ok("workspaceLoad", load);
  Json none = calls.ok("workspaceTrainingProfile", Json{{"windowDays", 182}})["value"];
  EXPECT_TRUE(none["profile"].is_null());
  EXPECT_EQ(none["card"]["text"], "Add a goal (Macro plan → Goals) to compare your training with it.");
  EXPECT_TRUE(calls.ok("workspaceSeasonForecast")["value"].is_null());
  // Windows of 91 and 182 days are accepted here, while 100 days makes the call fail.
  EXPECT_FALSE(calls.call("workspaceTrainingProfile", Json{{"windowDays", 100}}).has_value());
}

}  // namespace
}  // namespace tarvolen::test_support
