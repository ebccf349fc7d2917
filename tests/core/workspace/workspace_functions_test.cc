// The workspace's functions: loading, recording and undoing changes, the
// training context's fitness and efforts, the season summary and the next key
// session.
#include <cmath>
#include <string>
#include <vector>

#include "core/workspace/next_key_session.h"
#include "core/workspace/training_fitness.h"
#include "tests/core/workspace/workspace_fixture.h"

namespace tarvolen::test_support {
namespace {

using calendar::Day;

// One base block covering weeks 0 to 4 (5 Jan to 8 Feb). The race on Sunday 25 Jan falls in week
// 2, and the commute is 40 km a week.
Json smallPlan() {
  return Json{{"races", Json::array({race("r-1", "Club 10K", "2026-01-25", 10000)})},
              {"goals", Json::array()},
              {"blocks", Json::array({block("b-1", "run", "base", 0, 5, 30, 40)})},
              {"commute", {{"kmPerWeek", 40}, {"exceptions", Json::object()}}}};
}

// Today is Wednesday 7 Jan, inside week 0. Tests replace single fields of this set to try
// failures.
Json loadArgs(Json plan = smallPlan()) {
  return Json{{"today", "2026-01-07"}, {"settings", Json::object()}, {"plan", std::move(plan)}};
}

TEST(WorkspaceFunctions, AnswerNotLoadedBeforeTheFirstLoad) {
  WorkspaceCalls calls;
  // Each call carries a today field, so the refusal must come from the missing load and not from
  // the arguments.
  for (const char* name : {"workspaceSetToday", "workspaceChange", "workspaceUndo", "workspaceData", "seasonSummary",
                           "workspaceWeeks", "trainingContext", "weeklyActuals", "nextKeySession"}) {
    core::CallResult r = calls.call(name, Json{{"today", "2026-01-07"}});
    ASSERT_FALSE(r) << name;
    EXPECT_EQ(r.error(), "the workspace is not loaded") << name;
  }
}

TEST(WorkspaceFunctions, LoadRefusesUnreadableInputsAndKeepsWhatWasHeld) {
  struct Row {
    const char* key;
    Json value;
    const char* error;
  };
  // Each row swaps one field of an otherwise valid load and expects that exact message. 2026-01-06
  // is a Tuesday, and 2026-02-30 does not exist.
  const Row rows[] = {
      {"today", "2026-02-30", "invalid date '2026-02-30'"},
      {"plan", nullptr, "missing field `plan`"},
      {"plan", Json{{"races", Json::array()}}, "invalid field `plan`: missing field `goals`"},
      {"settings", Json{{"hr_max", 190}}, "setting `hr_max` must be a text"},
      {"weekEdits", Json::array({Json{{"weekStart", "2026-01-06"}, {"sessions", Json::object()}, {"added", Json::array()}}}),
       "invalid field `weekEdits` item 0: week edits must start on a Monday (got 2026-01-06)"},
      {"fitnessTests", Json::array({Json{{"id", "t"}}}), "invalid field `fitnessTests` item 0: missing field `date`"},
      {"activities", Json::object(), "invalid type for field `activities`: expected list"},
      {"ignoredFindings", Json::array({1}), "ignoredFindings must be a list of texts"},
  };
  WorkspaceCalls calls;
  Json first = calls.ok("workspaceLoad", loadArgs());
  for (const Row& row : rows) {
    Json args = loadArgs();
    args[row.key] = row.value;
    core::CallResult r = calls.call("workspaceLoad", args);
    ASSERT_FALSE(r) << row.key;
    EXPECT_EQ(r.error(), row.error) << row.key;
  }
  // Every row failed, so the revision must still be the one from the first load, which shows a
  // refused load leaves the held workspace as it was.
  EXPECT_EQ(calls.ok("workspaceData")["revision"], first["revision"]);
}

TEST(WorkspaceFunctions, ChangesAreRecordedAppliedAndUndone) {
  WorkspaceCalls calls;
  calls.ok("workspaceLoad", loadArgs());
  Json block2 = block("b-2", "run", "speed", 6, 4, 40, 50);

  // Before equals after (40 km to 40 km), so nothing is recorded, no commands are sent, and the
  // undo history stays empty.
  Json same = calls.ok("workspaceChange", Json{{"change", {{"kind", "commuteKm"}, {"before", 40}, {"after", 40}}}});
  EXPECT_EQ(same["recorded"], false);
  EXPECT_EQ(same["commands"], Json::array());
  EXPECT_EQ(same["undo"]["tooltip"], "Nothing to undo");

  Json added = calls.ok("workspaceChange", Json{{"change", {{"kind", "block"}, {"before", nullptr}, {"after", block2}}}});
  EXPECT_EQ(added["recorded"], true);
  EXPECT_EQ(added["commands"].size(), 1u);
  EXPECT_EQ(added["commands"][0]["command"], "upsert_block");
  EXPECT_EQ(added["undo"]["text"], "Undo (1)");
  // The tooltip quotes the block's name, "speed b-2", as built by the block helper.
  EXPECT_EQ(added["undo"]["tooltip"], "Undo: add “speed b-2” (Ctrl+Z)");
  EXPECT_EQ(calls.ok("workspaceData")["plan"]["blocks"].size(), 2u);

  // Undoing the addition gives the reverse change (after becomes null) and a delete_block command
  // carrying only the id.
  Json undone = calls.ok("workspaceUndo");
  EXPECT_EQ(undone["change"]["after"], nullptr);
  EXPECT_EQ(undone["commands"][0]["command"], "delete_block");
  EXPECT_EQ(undone["commands"][0]["args"], Json({{"id", "b-2"}}));
  EXPECT_EQ(undone["undo"]["enabled"], false);
  EXPECT_EQ(calls.ok("workspaceData")["plan"]["blocks"].size(), 1u);

  // With the history empty, undo gives a null change and no commands, yet the revision is still
  // reported.
  Json nothing = calls.ok("workspaceUndo");
  EXPECT_EQ(nothing["change"], nullptr);
  EXPECT_EQ(nothing["commands"], Json::array());
  EXPECT_GT(nothing["revision"].get<int>(), 0);
}

// A change carrying a record that cannot be read fails and changes nothing:
// no history entry, the same revision and plan.
TEST(WorkspaceFunctions, AnUnreadableChangeChangesNothing) {
  WorkspaceCalls calls;
  calls.ok("workspaceLoad", loadArgs());
  Json before = calls.ok("workspaceData");
  core::CallResult r =
      calls.call("workspaceChange", Json{{"change", {{"kind", "block"}, {"before", nullptr}, {"after", {{"id", "b-x"}}}}}});
  ASSERT_FALSE(r);
  // rfind from position 0 checks the error starts with that prefix, whatever the reader adds after
  // it.
  EXPECT_EQ(r.error().rfind("invalid field `change`: invalid field `after`: ", 0), 0u) << r.error();
  EXPECT_EQ(calls.ok("workspaceData"), before);
  EXPECT_EQ(calls.ok("workspaceUndoButton")["enabled"], false);
}

TEST(WorkspaceFunctions, WeeksAndSummaryRefuseBadRanges) {
  WorkspaceCalls calls;
  calls.ok("workspaceLoad", loadArgs());
  struct Row {
    const char* name;
    Json args;
    const char* error;
  };
  const Row rows[] = {
      {"workspaceWeeks", Json{{"from", "2026-01-05"}, {"count", 0}}, "count must be a whole number from 1 to 60"},
      {"workspaceWeeks", Json{{"from", "2026-01-05"}, {"count", 61}}, "count must be a whole number from 1 to 60"},
      {"workspaceWeeks", Json{{"from", "2026-01-05"}}, "count must be a whole number from 1 to 60"},
      {"workspaceWeeks", Json{{"count", 2}}, "from must be a date text"},
      {"seasonSummary", Json{{"from", "2026-01-05"}, {"to", "2046-01-05"}}, "the season may cover at most 1040 weeks"},
      {"seasonSummary", Json{{"to", "soon"}}, "invalid date 'soon'"},
  };
  // These are text functions, so errors come back as "error: " followed by the message.
  for (const Row& row : rows) EXPECT_EQ(calls.text(row.name, row.args), std::string("error: ") + row.error) << row.args;
}

// Weeks 0..4 of the base block (week 3 a cut-back week, week 4 the first that
// can hold a fitness test), the race on Sunday of week 2, the commute on
// weekdays (not on a race day), and an edit marking its week.
TEST(WorkspaceFunctions, SeasonSummaryGivesEachWeeksFiguresAndFlags) {
  WorkspaceCalls calls;
  calls.ok("workspaceLoad", loadArgs());
  std::string week2 = weekOf(2);
  // The session id is made of the week's Monday, the lane, an index and the kind. Deleting it
  // drops week 2's Monday commute.
  calls.ok("workspaceSetWeekEdits",
           Json{{"edits", {{"weekStart", week2}, {"sessions", {{week2 + ":ride:0:commute", {{"deleted", true}}}}}, {"added", Json::array()}}}});
  Json summary = Json::parse(calls.text("seasonSummary", Json::object()));
  EXPECT_EQ(summary["from"], "2026-01-05");
  EXPECT_EQ(summary["to"], "2026-02-08");
  ASSERT_EQ(summary["weeks"].size(), 5u);
  // The summary's figures are checked against the sessions of the same five weeks as listed by
  // workspaceWeeks.
  Json weeks = calls.ok("workspaceWeeks", Json{{"from", "2026-01-05"}, {"count", 5}})["weeks"];
  for (std::size_t i = 0; i < 5; ++i) {
    const Json& entry = summary["weeks"][i];
    double runKm = 0;
    long long load = 0;
    for (const Json& s : weeks[i]["sessions"]) {
      if (s["sport"] == "run") runKm += s["km"].get<double>();
      load += s["load"].get<long long>();
    }
    EXPECT_EQ(entry["weekStart"], weekOf(static_cast<int>(i)));
    // The tolerance of 0.051 allows the summary's run distance to be rounded to one decimal, while
    // load must match exactly.
    EXPECT_NEAR(entry["runKm"].get<double>(), runKm, 0.051) << i;
    EXPECT_EQ(entry["load"].get<long long>(), load) << i;
    EXPECT_EQ(entry["runBlockId"], "b-1");
    EXPECT_EQ(entry["runWeekIndex"], i);
    EXPECT_EQ(entry["rideBlockId"], nullptr);
    EXPECT_EQ(entry["days"].size(), 7u);
  }
  EXPECT_EQ(summary["weeks"][0]["rideKm"], 40);
  EXPECT_EQ(summary["weeks"][0]["days"][0], "commute");
  // 40 km spread over five weekdays is 8 km a day. Deleting Monday's leaves 32 km, and days[0] is
  // left blank.
  EXPECT_EQ(summary["weeks"][2]["rideKm"], 32);  // Monday's commute deleted
  EXPECT_EQ(summary["weeks"][2]["days"][0], "");
  EXPECT_EQ(summary["weeks"][2]["days"][6], "race");
  EXPECT_EQ(summary["weeks"][2]["flags"], Json::array({"race", "edited"}));
  // With cutbackEvery 4, the fourth week (index 3) is the lighter one.
  EXPECT_EQ(summary["weeks"][3]["flags"], Json::array({"lighter"}));
  EXPECT_EQ(summary["weeks"][4]["flags"], Json::array({"test"}));  // 4 weeks after today's week
}

TEST(WorkspaceFunctions, EffortsAreFilledWithTheHealthDaysRestingRateAndTheMaximumSetting) {
  Json run{{"id", "garmin:1"},     {"start_local", "2026-01-03T07:00:00"}, {"sport_type", "Run"}, {"name", "Morning run"},
           {"distance_m", 10000}, {"moving_time_s", 3000},                {"avg_hr", 150}};
  struct Row {
    const char* name;
    Json healthDays;
    Json settings;
    double restingHr;
    double maxHr;
  };
  // A null restingHr stands for a day without a reading.
  auto day = [](const char* date, Json rest) { return Json{{"date", date}, {"restingHr", rest}}; };
  const Row rows[] = {
      {"median of the rates above 25", Json::array({day("2026-01-01", 20), day("2026-01-02", 62), day("2026-01-03", 50),
                                                    day("2026-01-04", 55), day("2026-01-05", nullptr)}),
       Json{{"hr_max", "185"}}, 55, 185},
      {"an even count takes the upper middle", Json::array({day("2026-01-01", 48), day("2026-01-02", 52)}),
       Json::object(), 52, 190},
      {"no health days: 60; hr_max not a number: 190", Json::array(), Json{{"hr_max", "fast"}}, 60, 190},
  };
  for (const Row& row : rows) {
    WorkspaceCalls calls;
    Json args = loadArgs();
    args["activities"] = Json::array({run});
    args["healthDays"] = row.healthDays;
    args["settings"] = row.settings;
    calls.ok("workspaceLoad", args);
    Json filled = calls.ok("workspaceActivities")["activities"];
    // The expected efforts come from the stateless functions. The run is first turned into an
    // activity, then filled with the resting and maximum rates the row expects.
    Json activity = statelessCore().call("toActivity", Json{{"row", run}}).value();
    Json expected = statelessCore()
                        .call("fillHeartRateEffort", Json{{"activities", Json::array({activity})},
                                                          {"maxHr", row.maxHr}, {"restingHr", row.restingHr}})
                        .value();
    EXPECT_EQ(filled, expected) << row.name;
    EXPECT_EQ(filled[0]["effortSource"], "hr") << row.name;
  }
}

TEST(WorkspaceFunctions, TrainingFitnessIsTheNewestResultUpToToday) {
  using records::FitnessTest;
  Day today = *calendar::parseDate("2026-03-10");
  // Every test lasts 1800 s. A 7.67 km test is the 30′ test named in the labels.
  auto test = [](const char* date, double metres) { return FitnessTest{.id = "t", .date = date, .distanceM = metres, .durationS = 1800}; };
  auto raceOn = [](const char* date) {
    model::ModelRace r;
    r.name = "Spring 10K";
    r.date = date;
    r.lane = "run";
    r.distanceM = 10000;
    r.resultTimeS = 2400;
    return r;
  };
  // A 10K in 2700 s (45:00) dated 1 Jan, before every test and race in the rows.
  shell::Settings reference{{"ref_distance", "10K"}, {"ref_time_s", "2700"}, {"ref_date", "2026-01-01"}};
  struct Row {
    const char* name;
    shell::Settings settings;
    std::vector<FitnessTest> tests;
    std::vector<model::ModelRace> races;
    const char* source;
    const char* label;
  };
  const std::vector<Row> rows = {
      {"no reference time: the starting estimate", {}, {}, {}, "reference", "starting estimate (add a recent race or test)"},
      {"the reference alone", reference, {}, {}, "reference", "10K reference result"},
      {"a test after the reference", reference, {test("2026-02-01", 7670)}, {}, "test", "30′ test: 7.67 km"},
      {"a test dated tomorrow does not count yet", reference, {test("2026-03-11", 7670)}, {}, "reference",
       "10K reference result"},
      {"a race on the test's day wins", reference, {test("2026-02-01", 7670)}, {raceOn("2026-02-01")}, "race",
       "Spring 10K: 40:00"},
  };
  for (const Row& row : rows) {
    workspace::TrainingFitness f = workspace::trainingFitness(row.settings, row.tests, row.races, today);
    EXPECT_EQ(f.source, row.source) << row.name;
    EXPECT_EQ(f.label, row.label) << row.name;
  }
  // A 25:00 5K is VDOT 38.3; 7.67 km in 30 minutes is 52.5.
  EXPECT_NEAR(workspace::trainingFitness({}, {}, {}, today).vdot, 38.3, 0.05);
  EXPECT_NEAR(workspace::trainingFitness({}, {test("2026-02-01", 7670)}, {}, today).vdot, 52.5, 0.05);
  // A NaN VDOT falls back to the starting estimate.
  EXPECT_EQ(workspace::usableVdot(NAN), workspace::trainingFitness({}, {}, {}, today).vdot);
  // Values are clamped into 20 to 90: 95 becomes 90 and 12 becomes 20.
  EXPECT_EQ(workspace::usableVdot(95), 90);
  EXPECT_EQ(workspace::usableVdot(12), 20);
}

TEST(WorkspaceFunctions, NextKeySessionIsTheFirstKeyRunFromToday) {
  auto session = [](const char* date, model::SessionKind type, double km, model::Sport sport = model::Sport::Run) {
    model::PlannedSession s;
    s.id = std::string(date) + ":" + std::string(model::sessionKindKey(type));
    s.date = date;
    s.type = type;
    s.km = km;
    s.sport = sport;
    return s;
  };
  using K = model::SessionKind;
  Day wednesday = *calendar::parseDate("2026-01-07");
  // From Wednesday 7 Jan, the intervals on 6 Jan are already past. Easy, strides and the ride do
  // not count, and a 15.9 km long run is passed over, while the 16 km long run on 18 Jan is found.
  std::vector<model::PlannedSession> current = {session("2026-01-06", K::Intervals, 10),  // yesterday
                                                session("2026-01-07", K::Easy, 8), session("2026-01-08", K::Long, 15.9),
                                                session("2026-01-09", K::Ride, 40, model::Sport::Ride)};
  std::vector<model::PlannedSession> next = {session("2026-01-13", K::Strides, 8), session("2026-01-18", K::Long, 16)};
  // The lists are searched in the order given, so the sessions of the next week are only reached
  // after the current week's.
  auto found = workspace::nextKeySession({&current, &next}, wednesday);
  ASSERT_TRUE(found);
  EXPECT_EQ(found->date, "2026-01-18");

  // A half-marathon-pace run on 10 Jan comes before 18 Jan, so it is found instead.
  current.push_back(session("2026-01-10", K::HalfMarathonPace, 12));
  EXPECT_EQ(workspace::nextKeySession({&current, &next}, wednesday)->date, "2026-01-10");
  // From 11 Jan, nothing in the current week is left, and the next week is not passed in.
  EXPECT_FALSE(workspace::nextKeySession({&current}, *calendar::parseDate("2026-01-11")));
}

}  // namespace
}  // namespace tarvolen::test_support
