// A workspace that derived every Where-I-stand answer, then took one change,
// answers exactly as a workspace loaded afresh with the changed data: nothing
// it keeps between calls (written series, replies by revision, cards by the
// health days, planned weeks, filled efforts, metrics by activity, the
// forecast's reading of the activities and doses of the weeks) outlives what
// it was made from. The shared table of steps (standing_cases.json) is also
// run against core.wasm by tests/wasm/workspace_standing.test.mjs.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "tests/core/workspace/workspace_fixture.h"

namespace tarvolen::test_support {
namespace {

// Six weeks of runs and a ride before the fifth week of the season, a week of
// health days and a 3:15 goal on the spring marathon.
Json loadArgs() {
  // Fixture plan with the same 3:15 race goal as the dashboard tests.
  Json plan = seasonPlan();
  plan["goals"] = Json::array(
      {Json{{"kind", "race"}, {"id", "g-m"}, {"label", "Sub 3:15"}, {"raceId", "r-m"}, {"targetTimeS", 11700}}});
  Json activities = Json::array(), health = Json::array();
  calendar::Day today = *calendar::parseDate(weekOf(4));
  // Every third day from 42 back to 3 gives 14 activities; days 36, 27, 18 and 9 are divisible by
  // 9 and become 40 km rides, days 42 and 21 are 22 km long runs, and the rest are 10 km runs.
  for (int back = 42; back >= 1; back -= 3) {
    std::string date = calendar::toIso(calendar::addDays(today, -back));
    bool ride = back % 9 == 0;
    activities.push_back(Json{{"id", "garmin:" + date},
                              {"start_local", date + "T07:00:00"},
                              {"sport_type", ride ? "Ride" : "Run"},
                              {"name", ride ? "Ride" : "Run"},
                              {"distance_m", ride ? 40000 : back % 7 == 0 ? 22000 : 10000},
                              {"moving_time_s", ride ? 5400 : back % 7 == 0 ? 7700 : 3000},
                              {"avg_hr", 148}});
  }
  // Seven days back to today, with resting heart rate 48 + back: 54 six days ago, down to 48
  // today.
  for (int back = 6; back >= 0; --back)
    health.push_back(Json{{"date", calendar::toIso(calendar::addDays(today, -back))},
                          {"restingHr", 48 + back},
                          {"sleepS", 25000}});
  return Json{{"today", weekOf(4)}, {"settings", {{"hr_max", "190"}}}, {"plan", plan},
              {"activities", activities}, {"healthDays", health}};
}

// One metrics record whose best kilometre takes oneKmS seconds; std::to_string prints the double
// with six decimals, such as 215.000000, which is still a JSON number.
Json metricsOf(const std::string& id, double oneKmS) {
  return Json{{"activityId", id},
              {"version", 2},
              {"json", R"({"durationS":3000,"distanceM":10000,"bestDistances":[{"distanceM":1000,"timeS":)" +
                           std::to_string(oneKmS) +
                           R"(}],"bestDurations":[{"durationS":720,"distanceM":3300,"avgHr":172}],)"
                           R"("decouplingPct":2.5,"fadePct":1.5})"}};
}

// Every answer of the dashboard and the season views, revisions left out
// (they count changes, which differ between the two workspaces).
std::vector<Json> answers(WorkspaceCalls& calls) {
  // Each function with the arguments it is asked with; both workspaces are asked the same list in
  // the same order, so answers compare by index.
  const std::vector<std::pair<std::string, Json>> asked = {
      {"trainingContext", Json::object()},
      {"weeklyActuals", Json::object()},
      {"workspaceHeartRate", Json::object()},
      {"workspaceHeartRateZonesCard", Json{{"pending", 0}}},
      {"workspaceMarathonEstimate", Json::object()},
      {"workspaceTrainingProfile", Json{{"windowDays", 91}}},
      {"workspaceReadiness", Json{{"part", "all"}, {"period", "3M"}}},
      {"workspaceSeasonForecast", Json::object()},
      {"seasonSummary", Json::object()},
  };
  std::vector<Json> out;
  for (const auto& [fn, args] : asked) {
    Json reply = calls.ok(fn, args);
    if (reply.is_object()) reply.erase("revision");
    out.push_back(reply);
    // A text function answers the same text as its JSON form.
    if (calls.table.findText(fn) != nullptr) {
      Json text = Json::parse(calls.text(fn, args), nullptr, false);
      if (text.is_object()) text.erase("revision");
      EXPECT_EQ(text, out.back()) << fn;
    }
  }
  return out;
}

// One scenario: the same change reached two ways, by calls on a workspace that already answered
// and by a load of the changed data.
struct Case {
  const char* name;
  // Changes the workspace that already answered.
  std::function<void(WorkspaceCalls&, const Json& load)> change;
  // The same data, for a fresh workspace.
  std::function<Json(Json load)> changedLoad;
  // What both workspaces hold before the change, when not the usual data.
  std::function<Json(Json load)> start = [](Json load) { return load; };
};

// Runs rated by Strava, and with Garmin's load: ten of them calibrate the
// efforts filled in for the others.
void rateRuns(Json& activities, std::size_t count, double effort) {
  // Only the first count entries are rated, and never more than the list holds.
  for (std::size_t i = 0; i < count && i < activities.size(); ++i) {
    activities[i]["relative_effort"] = effort + static_cast<double>(i);
    // With effort 40, entry 3 gets effort 43 and load 2.5 × 46 = 115, so effort and load do not
    // keep one ratio.
    activities[i]["training_load"] = 2.5 * (effort + static_cast<double>(2 * i));
  }
}

TEST(WorkspaceAnswersAfterChange, EqualAFreshWorkspaceOfTheSameData) {
  // The day before the fifth week, after every loaded activity.
  const std::string newRun = calendar::toIso(calendar::addDays(*calendar::parseDate(weekOf(4)), -1));
  Json run{{"id", "garmin:new"},      {"start_local", newRun + "T18:00:00"}, {"sport_type", "Run"},
           {"name", "Evening run"},   {"distance_m", 30000},                 {"moving_time_s", 9900},
           {"avg_hr", 155}};
  // Appends the 30 km run to a load; used for both sides of the cases that add it.
  auto withRun = [run](Json load) {
    load["activities"].push_back(run);
    return load;
  };
  auto setActivities = [](WorkspaceCalls& calls, const Json& activities) {
    calls.ok("workspaceSetActivities", Json{{"activities", activities}});
  };
  // A change of the activities alone, made the same way to both workspaces.
  auto activitiesEdited = [&](const char* name, std::function<void(Json&)> edit) {
    // Both sides apply the same edit, to a copy sent by workspaceSetActivities and to the fresh
    // load, so they cannot drift apart.
    return Case{name,
                [=](WorkspaceCalls& calls, const Json& load) {
                  Json activities = load["activities"];
                  edit(activities);
                  setActivities(calls, activities);
                },
                [=](Json load) {
                  edit(load["activities"]);
                  return load;
                }};
  };
  // A copy of the new run on another day; the id is built from the date, so runs on different days
  // stay distinct.
  auto runOn = [&](int back, const char* time) {
    Json r = run;
    std::string date = calendar::toIso(calendar::addDays(*calendar::parseDate(weekOf(4)), -back));
    r["id"] = "garmin:extra-" + date;
    r["start_local"] = date + "T" + time;
    return r;
  };
  // A change of the plan's blocks, made as a recorded change.
  auto blockChange = [](WorkspaceCalls& calls, const Json& before, const Json& after) {
    calls.ok("workspaceChange", Json{{"change", {{"kind", "block"}, {"before", before}, {"after", after}}}});
  };
  // The base block, the current one, a week earlier.
  auto baseMoved = [](Json load) {
    load["plan"]["blocks"][0]["startWeek"] = weekOf(-1);
    return load;
  };
  auto rated = [](Json load) {
    rateRuns(load["activities"], 10, 40);
    return load;
  };
  // Indices count from day 42 in steps of three: index 3 is day 33 and index 4 is day 30, so the
  // run inserted at 3 on day 31 sits among earlier ones, index 1 (day 39) moves to day 2, and
  // runOn(3) shares the last run's day.
  const std::vector<Case> cases = {
      activitiesEdited("an activity added between earlier ones",
                       [&](Json& list) { list.insert(list.begin() + 3, runOn(31, "12:00:00")); }),
      activitiesEdited("an activity removed between earlier ones", [](Json& list) { list.erase(4); }),
      activitiesEdited("an earlier activity edited", [](Json& list) { list[2]["distance_m"] = 15000; }),
      activitiesEdited("an earlier activity moved to a later week",
                       [&](Json& list) { list[1]["start_local"] = runOn(2, "06:00:00")["start_local"]; }),
      activitiesEdited("a second activity on the last one's day",
                       [&](Json& list) { list.push_back(runOn(3, "19:00:00")); }),
      activitiesEdited("the same activities in another order", [](Json& list) { std::swap(list[0], list[5]); }),
      {"one new activity",
       [&](WorkspaceCalls& calls, const Json& load) { setActivities(calls, withRun(load)["activities"]); },
       withRun},
      {"one activity fewer",
       [&](WorkspaceCalls& calls, const Json& load) {
         Json activities = load["activities"];
         // Drops the run three days back, the one that carries the metrics record.
         activities.erase(activities.size() - 1);
         setActivities(calls, activities);
       },
       [](Json load) {
         load["activities"].erase(load["activities"].size() - 1);
         return load;
       }},
      {"another today",
       [](WorkspaceCalls& calls, const Json&) { calls.ok("workspaceSetToday", Json{{"today", weekOf(5)}}); },
       [](Json load) {
         load["today"] = weekOf(5);
         return load;
       }},
      {"another maximum heart rate",
       [](WorkspaceCalls& calls, const Json&) {
         calls.ok("workspaceSetSettings", Json{{"settings", {{"hr_max", "182"}}}});
       },
       [](Json load) {
         load["settings"]["hr_max"] = "182";
         return load;
       }},
      {"one health day more",
       [](WorkspaceCalls& calls, const Json& load) {
         Json days = load["healthDays"];
         days.push_back(Json{{"date", weekOf(4)}, {"restingHr", 70}, {"sleepS", 18000}});
         // Dropping the oldest day keeps seven days, and today's day rests at 70 bpm.
         days.erase(0);
         calls.ok("workspaceSetHealthDays", Json{{"healthDays", days}});
       },
       [](Json load) {
         load["healthDays"].push_back(Json{{"date", weekOf(4)}, {"restingHr", 70}, {"sleepS", 18000}});
         load["healthDays"].erase(0);
         return load;
       }},
      activitiesEdited("two changes of the activities before the answers",
                       [&](Json& list) {
                         list.push_back(runOn(2, "18:00:00"));
                         // After the push 15 entries are held; index 6 is day 24.
                         list.erase(6);
                       }),
      {"two changes of the activities, each set on its own",
       [&](WorkspaceCalls& calls, const Json& load) {
         Json list = load["activities"];
         list.insert(list.begin() + 2, runOn(38, "12:00:00"));
         setActivities(calls, list);
         // After the insert at 2, index 9 is the old index 8, the ride of day 18.
         list.erase(9);
         setActivities(calls, list);
       },
       [&](Json load) {
         load["activities"].insert(load["activities"].begin() + 2, runOn(38, "12:00:00"));
         load["activities"].erase(9);
         return load;
       }},
      {"another maximum heart rate, then one new activity",
       [&](WorkspaceCalls& calls, const Json& load) {
         calls.ok("workspaceSetSettings", Json{{"settings", {{"hr_max", "182"}}}});
         // The settings change and the new activity are two calls, so the second meets caches
         // already rebuilt for the first.
         setActivities(calls, withRun(load)["activities"]);
       },
       [&](Json load) {
         load["settings"]["hr_max"] = "182";
         return withRun(load);
       }},
      activitiesEdited("ten runs rated by Strava, calibrating the others", [](Json& list) { rateRuns(list, 10, 40); }),
      {"a run rated by Strava edited among ten", [&](WorkspaceCalls& calls, const Json& load) {
         Json list = load["activities"];
         // Among the rated entries, index 3 had effort 43 and now has 90.
         list[3]["relative_effort"] = 90;
         setActivities(calls, list);
       },
       [](Json load) {
         load["activities"][3]["relative_effort"] = 90;
         return load;
       },
       rated},
      {"one new activity among runs rated by Strava",
       [&](WorkspaceCalls& calls, const Json& load) { setActivities(calls, withRun(load)["activities"]); }, withRun,
       rated},
      {"a block moved a week earlier",
       [&](WorkspaceCalls& calls, const Json& load) {
         // Sent as a recorded change with before and after, not as a new load.
         blockChange(calls, load["plan"]["blocks"][0], baseMoved(load)["plan"]["blocks"][0]);
       },
       baseMoved},
      {"a block moved a week earlier and back",
       [&](WorkspaceCalls& calls, const Json& load) {
         Json moved = baseMoved(load)["plan"]["blocks"][0];
         blockChange(calls, load["plan"]["blocks"][0], moved);
         // Asking for the forecast between the moves fills its cache for the moved plan; moved
         // back, the answers must equal those of the unchanged data.
         calls.ok("workspaceSeasonForecast");
         blockChange(calls, moved, load["plan"]["blocks"][0]);
       },
       [](Json load) { return load; }},
      {"a block's peak raised",
       [](WorkspaceCalls& calls, const Json& load) {
         // Block 1 gets a peak of 90 km.
         Json before = load["plan"]["blocks"][1], after = before;
         after["peakKm"] = 90;
         calls.ok("workspaceChange", Json{{"change", {{"kind", "block"}, {"before", before}, {"after", after}}}});
       },
       [](Json load) {
         load["plan"]["blocks"][1]["peakKm"] = 90;
         return load;
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Applies the case's start data, so both workspaces begin from the same data.
    Json load = c.start(loadArgs());
    WorkspaceCalls changed;
    changed.ok("workspaceLoad", load);
    // The metrics record goes to the last loaded run on both sides, even in the case that removes
    // that run.
    std::string lastRun = load["activities"][load["activities"].size() - 1]["id"];
    changed.ok("workspaceAddMetrics", metricsOf(lastRun, 215));
    // Answering before the change fills every cache the change must then clear.
    answers(changed);
    c.change(changed, load);

    WorkspaceCalls fresh;
    fresh.ok("workspaceLoad", c.changedLoad(load));
    fresh.ok("workspaceAddMetrics", metricsOf(lastRun, 215));
    // The answers are compared only after the change has been made.
    std::vector<Json> after = answers(changed), cold = answers(fresh);
    ASSERT_EQ(after.size(), cold.size());
    for (std::size_t i = 0; i < after.size(); ++i) EXPECT_EQ(after[i], cold[i]) << "answer " << i;
  }
}

// What a fresh workspace is loaded with to hold what the changed one holds
// after each step of the shared table.
struct HeldData {
  // Starts as the case's load and follows each step that replaces a part of it.
  Json load;
  // Records in arrival order; as a later record for an activity replaces an earlier one, the fresh
  // workspace gets them all in one workspaceSetMetrics.
  Json metrics = Json::array();

  void take(const Json& step, WorkspaceCalls& changed) {
    const std::string fn = step["fn"];
    const Json& args = step["args"];
    if (fn == "workspaceSetActivities") load["activities"] = args["activities"];
    if (fn == "workspaceSetHealthDays") load["healthDays"] = args["healthDays"];
    if (fn == "workspaceSetSettings") load["settings"] = args["settings"];
    if (fn == "workspaceSetToday") load["today"] = args["today"];
    if (fn == "workspaceAddMetrics") metrics.push_back(args);
    // A recorded change is not applied again here; the plan is read back from the changed
    // workspace.
    if (fn == "workspaceChange") load["plan"] = changed.ok("workspaceData")["plan"];
  }
};

TEST(WorkspaceAnswersAfterChange, EachStepOfTheSharedTableEqualsAFreshWorkspace) {
  // Reads standing_cases.json from the workspace directory beside the TARVOLEN_CASES_DIR one.
  std::ifstream in(std::string(TARVOLEN_CASES_DIR) + "/../workspace/standing_cases.json");
  std::stringstream text;
  text << in.rdbuf();
  Json cases = Json::parse(text.str(), nullptr, false);
  // A missing or unreadable file parses to a non-array and stops the test here.
  ASSERT_TRUE(cases.is_array() && !cases.empty()) << "cannot read standing_cases.json";
  for (const Json& c : cases) {
    WorkspaceCalls changed;
    changed.ok("workspaceLoad", c["load"]);
    changed.ok("workspaceSetMetrics", Json{{"metrics", c["metrics"]}});
    // Answered once before the first step, so every step meets caches that are already filled.
    answers(changed);
    HeldData held{c["load"], c["metrics"]};
    for (const Json& step : c["steps"]) {
      SCOPED_TRACE(c["name"].get<std::string>() + ": " + step["name"].get<std::string>());
      changed.ok(step["fn"].get<std::string>(), step["args"]);
      held.take(step, changed);
      // A new fresh workspace for each step, loaded with all that the changed one holds so far.
      WorkspaceCalls fresh;
      fresh.ok("workspaceLoad", held.load);
      fresh.ok("workspaceSetMetrics", Json{{"metrics", held.metrics}});
      std::vector<Json> after = answers(changed), cold = answers(fresh);
      ASSERT_EQ(after.size(), cold.size());
      for (std::size_t i = 0; i < after.size(); ++i) EXPECT_EQ(after[i], cold[i]) << "answer " << i;
    }
  }
}

// A metrics record arriving after the answers were made shows in them as it
// does when the workspace is loaded with it.
TEST(WorkspaceAnswersAfterChange, MetricsArrivingLaterEqualMetricsHeldFromTheStart) {
  Json load = loadArgs();
  std::string lastRun = load["activities"][load["activities"].size() - 1]["id"];
  WorkspaceCalls changed;
  changed.ok("workspaceLoad", load);
  std::vector<Json> before = answers(changed);
  // The record comes after every answer was made, with a 205 s kilometre.
  changed.ok("workspaceAddMetrics", metricsOf(lastRun, 205));
  WorkspaceCalls fresh;
  fresh.ok("workspaceLoad", load);
  // The fresh workspace holds the same record from its load on.
  fresh.ok("workspaceSetMetrics", Json{{"metrics", Json::array({metricsOf(lastRun, 205)})}});
  std::vector<Json> after = answers(changed);
  EXPECT_EQ(after, answers(fresh));
  EXPECT_NE(after, before);  // the record counts: the answers moved
}

}  // namespace
}  // namespace tarvolen::test_support
