// The plan store through its commands on a real database file: what is stored
// and read back, the order of lists, refusals that store nothing, and the
// multi-row operations (replace, seed, delete a race with its goals).
#include <gtest/gtest.h>

#include "tests/host/store/store_fixture.h"

namespace tarvolen::host::testing {
namespace {

Json parse(const char* text) { return Json::parse(text, nullptr, false); }

Json block(const char* id, const char* lane, const char* startWeek, const char* name = "Base") {
  return Json{{"id", id},           {"lane", lane},  {"kind", "base"},  {"name", name},
              {"startWeek", startWeek}, {"weeks", 4}, {"startKm", 20.0}, {"peakKm", 30.0},
              {"cutbackFactor", 0.7}};
}

Json race(const char* id, const char* date, const char* name = "Race") {
  return Json{{"id", id}, {"name", name}, {"date", date}, {"lane", "run"}, {"distanceM", 10000.0}, {"priority", "B"}};
}

Json raceGoal(const char* id, const char* raceId) {
  return Json{{"kind", "race"}, {"id", id}, {"label", "goal"}, {"raceId", raceId}, {"targetTimeS", 2400.0}};
}

Json idsOf(const Json& list) {
  Json ids = Json::array();
  for (const Json& item : list) ids.push_back(item["id"]);
  return ids;
}

using PlanStoreTest = StoreTest;

// A new database must answer with exactly this text, so key order, the 0.0 written as a float and
// the empty exceptions object are all part of the expected shape.
TEST_F(PlanStoreTest, NewDatabaseHasAnEmptyPlan) {
  EXPECT_EQ(ok("get_plan").dump(), R"({"races":[],"goals":[],"blocks":[],"commute":{"kmPerWeek":0.0,"exceptions":{}}})");
}

// Every optional block field is sent once. The stored copy must match the sent one key for key, in
// the same order, once override keys are made canonical.
TEST_F(PlanStoreTest, BlockRoundTripsWithEveryField) {
  Json full = parse(R"({"id":"b1","lane":"run","kind":"marathonBuild","name":"Build","startWeek":"2026-01-05",
    "weeks":8,"startKm":40.0,"peakKm":70.5,"cutbackEvery":3,"cutbackFactor":0.75,"overrides":{"+3":55.0,"7":60.0},
    "notes":"hilly","focus":{"distance":"marathon","emphasis":"endurance","stage":"specific","phase":"base",
    "runsPerWeek":6},"runsPerWeek":6,"cutbackWeeks":[2,5]})");
  ok("upsert_block", {{"block", full}});
  Json stored = ok("get_plan")["blocks"][0];
  // Override keys come back in canonical form; everything else as sent.
  full["overrides"] = parse(R"({"3":55.0,"7":60.0})");
  // Comparing dumps instead of Json values also checks the order of keys, not only their values.
  EXPECT_EQ(stored.dump(), full.dump());

  // An update rewrites every column, also back to "not set".
  ok("upsert_block", {{"block", block("b1", "run", "2026-01-12", "Lighter")}});
  // The smaller block leaves out cutbackEvery, overrides, notes, focus, runsPerWeek and
  // cutbackWeeks. On reading back, cutbackEvery shows as null and overrides as {}, while the other
  // four are dropped entirely.
  EXPECT_EQ(ok("get_plan")["blocks"].dump(),
            R"([{"id":"b1","lane":"run","kind":"base","name":"Lighter","startWeek":"2026-01-12","weeks":4,)"
            R"("startKm":20.0,"peakKm":30.0,"cutbackEvery":null,"cutbackFactor":0.7,"overrides":{}}])");
}

// Errors in argument shape give messages that name the argument key and the command. An error in
// value type is reported as a type error.
TEST_F(PlanStoreTest, ArgumentErrorsNameCommandKeyAndField) {
  Json noStart = block("b1", "run", "2026-01-05");
  noStart.erase("startWeek");
  EXPECT_EQ(refused("upsert_block", {{"block", noStart}}),
            "invalid args `block` for command `upsert_block`: missing field `startWeek`");
  // A missing top-level key uses a different message form from a field missing inside the key's
  // object.
  EXPECT_EQ(refused("upsert_block", Json::object()), "command upsert_block missing required key block");
  EXPECT_EQ(refused("upsert_goal", {{"goal", parse(R"({"kind":"weight","id":"g"})")}}),
            "invalid args `goal` for command `upsert_goal`: unknown goal kind `weight`, expected one of `race`, "
            "`longTerm`, `consistency`");
  Json negativeWeeks = block("b1", "run", "2026-01-05");
  // A negative week count fails as a type error, not a range error, because weeks has to fit an
  // unsigned 32-bit integer.
  negativeWeeks["weeks"] = -4;
  EXPECT_EQ(refused("upsert_block", {{"block", negativeWeeks}}),
            "invalid args `block` for command `upsert_block`: invalid type for field `weeks`: expected unsigned "
            "32-bit integer");
  // None of the refused upserts above may leave a block behind.
  EXPECT_EQ(ok("get_plan")["blocks"], Json::array());
}

// One record of each kind is stored first, so every refused command below has an existing row it
// could overwrite.
TEST_F(PlanStoreTest, RefusedRecordsWriteNothing) {
  ok("upsert_block", {{"block", block("b1", "run", "2026-01-05", "Kept")}});
  ok("upsert_race", {{"race", race("r1", "2026-05-01", "Kept")}});
  ok("set_commute_km", {{"km", 12.0}});
  ok("set_commute_exception", {{"weekStart", "2026-01-05"}, {"km", 3.0}});
  ok("upsert_fitness_test", {{"test", parse(R"({"id":"t1","date":"2026-01-07","distanceM":5000,"durationS":1200})")}});
  ok("save_week_edits", {{"edits", parse(R"({"weekStart":"2026-01-05","sessions":{"s":{"km":1}}})")}});
  // These snapshots are taken after setup. Each refusal below must leave all three exactly as they
  // are here.
  const Json planBefore = ok("get_plan");
  const Json testsBefore = ok("list_fitness_tests");
  const Json editsBefore = ok("list_week_edits");

  // 2026-01-05 is the Monday used throughout, so the day after it is a Tuesday and must be
  // refused.
  Json tuesday = block("b1", "run", "2026-01-06", "Changed");
  Json badOverride = block("b1", "run", "2026-01-05", "Changed");
  // This four-week block refuses week '4', while the eight-week block above accepted '7'. So an
  // override key must be below the week count.
  badOverride["overrides"] = {{"4", 1.0}};
  Json badRace = race("r1", "2026-05-01", "Marathon");
  badRace["distanceM"] = 42195.0;
  badRace["resultTimeS"] = 1800.0;
  struct Case {
    const char* command;
    Json args;
    const char* message;
  };
  // Each case must give exactly its message. Several cases reuse ids stored above, so a partial
  // write would show up in the snapshots.
  const Case cases[] = {
      {"upsert_block", {{"block", tuesday}}, "block 'Changed' must start on a Monday (got 2026-01-06)"},
      {"upsert_block", {{"block", badOverride}}, "block 'Changed' has an override for week '4' outside the block"},
      {"upsert_race", {{"race", badRace}}, "Marathon in 30 min isn't a plausible result"},
      {"upsert_fitness_test",
       {{"test", parse(R"({"id":"t1","date":"2026-01-07","distanceM":5000,"durationS":600})")}},
       "5.00 km in 10 min isn't a plausible running test"},
      {"save_week_edits", {{"edits", parse(R"({"weekStart":"2026-01-05","sessions":{"s":3}})")}},
       "edit for session 's' must be an object"},
      {"set_commute_km", {{"km", -1.0}}, "commute km must be ≥ 0"},
      {"set_commute_exception", {{"weekStart", "2026-01-05"}, {"km", -1.0}}, "commute km must be ≥ 0"},
      {"set_commute_exception", {{"weekStart", "2026-01-06"}, {"km", nullptr}},
       "commute exception must be on a Monday (got 2026-01-06)"},
  };
  // Streaming the command name labels any failing case, because several cases share a message.
  for (const Case& c : cases) EXPECT_EQ(refused(c.command, c.args), c.message) << c.command;
  // Whole documents are compared, so a change in any field of any stored row would fail here.
  EXPECT_EQ(ok("get_plan"), planBefore);
  EXPECT_EQ(ok("list_fitness_tests"), testsBefore);
  EXPECT_EQ(ok("list_week_edits"), editsBefore);
}

// Blocks, races and goals are inserted out of order to show the order each list is read back in.
TEST_F(PlanStoreTest, ListsComeInTheirOrder) {
  // The expected order is ride before run, then by start week within a lane. Insertion order is
  // not used, since run-late went in first.
  ok("upsert_block", {{"block", block("run-late", "run", "2026-03-02")}});
  ok("upsert_block", {{"block", block("ride-late", "ride", "2026-02-02")}});
  ok("upsert_block", {{"block", block("run-early", "run", "2026-01-05")}});
  ok("upsert_block", {{"block", block("ride-early", "ride", "2026-01-05")}});
  // Races come back by date. The two on 2026-05-01 come out as r-may before r-may-2, which is both
  // their insertion order and their id order.
  ok("upsert_race", {{"race", race("r-june", "2026-06-01")}});
  ok("upsert_race", {{"race", race("r-may", "2026-05-01")}});
  ok("upsert_race", {{"race", race("r-may-2", "2026-05-01")}});
  // Goals keep the order they were inserted in: g-b before g-a, even though the ids sort the other
  // way.
  ok("upsert_goal", {{"goal", raceGoal("g-b", "r-may")}});
  ok("upsert_goal", {{"goal", raceGoal("g-a", "r-june")}});
  // An update keeps the goal's place, even when it changes kind.
  ok("upsert_goal", {{"goal", parse(R"({"kind":"consistency","id":"g-b","label":"l","lane":"ride","minWeeklyKm":5})")}});

  Json plan = ok("get_plan");
  EXPECT_EQ(idsOf(plan["blocks"]), parse(R"(["ride-early","ride-late","run-early","run-late"])"));
  EXPECT_EQ(idsOf(plan["races"]), parse(R"(["r-may","r-may-2","r-june"])"));
  EXPECT_EQ(idsOf(plan["goals"]), parse(R"(["g-b","g-a"])"));
  EXPECT_EQ(plan["goals"][0]["kind"], "consistency");

  ok("delete_block", {{"id", "ride-late"}});
  // Deleting an id that does not exist is accepted, not refused.
  ok("delete_block", {{"id", "no-such-block"}});
  ok("delete_goal", {{"id", "g-a"}});
  plan = ok("get_plan");
  EXPECT_EQ(idsOf(plan["blocks"]), parse(R"(["ride-early","run-early","run-late"])"));
  EXPECT_EQ(idsOf(plan["goals"]), parse(R"(["g-b"])"));
}

// Within one race, a field left out can read back as null (distanceM) or be dropped (resultTimeS).
// A false tentative flag is kept.
TEST_F(PlanStoreTest, RaceFieldsNullAndOmitted) {
  Json sent = parse(R"({"id":"r","name":"Trail","date":"2026-05-01","lane":"run","priority":"C","tentative":false})");
  ok("upsert_race", {{"race", sent}});
  EXPECT_EQ(ok("get_plan")["races"][0].dump(),
            R"({"id":"r","name":"Trail","date":"2026-05-01","lane":"run","distanceM":null,"priority":"C","tentative":false})");
  // The second upsert leaves out tentative, and the read-back drops it. The update replaces the
  // whole race rather than merging it with the stored one.
  Json run = race("r", "2026-05-01");
  run["resultTimeS"] = 2500.5;
  ok("upsert_race", {{"race", run}});
  EXPECT_EQ(ok("get_plan")["races"][0].dump(),
            R"({"id":"r","name":"Race","date":"2026-05-01","lane":"run","distanceM":10000.0,"priority":"B","resultTimeS":2500.5})");
}

// Rows are changed behind the commands to show how unreadable columns are handled. Block extras
// fall back to defaults, while one bad goal fails the whole plan read.
TEST_F(PlanStoreTest, DamagedBlockColumnsReadAsUnsetButDamagedGoalsFail) {
  Json full = block("b1", "run", "2026-01-05");
  full["overrides"] = {{"1", 5.0}};
  full["focus"] = {{"distance", "5k"}};
  full["cutbackWeeks"] = {1};
  // The block is stored with all three JSON columns set, so each later damage replaces a real
  // value.
  ok("upsert_block", {{"block", full}});
  // exec writes straight into the tables with no validation, so each column can hold text the
  // commands would never store.
  exec("UPDATE block SET overrides_json = '{not json', focus_json = '{\"stage\":\"general\"}', "
       "cutback_weeks_json = '[1,-1]'");
  // Overrides fall back to {}, and focus and cutbackWeeks vanish. Every plain column stays intact.
  EXPECT_EQ(ok("get_plan")["blocks"][0].dump(),
            R"({"id":"b1","lane":"run","kind":"base","name":"Base","startWeek":"2026-01-05","weeks":4,)"
            R"("startKm":20.0,"peakKm":30.0,"cutbackEvery":null,"cutbackFactor":0.7,"overrides":{}})");

  // Race r1 was never stored in this test, so a race goal can be saved for a race that is absent.
  ok("upsert_goal", {{"goal", raceGoal("g1", "r1")}});
  // The JSON is cut off before its closing brace.
  exec("UPDATE goal SET data_json = '{\"kind\":\"race\",\"id\":\"g1\"'");
  std::string error = refused("get_plan", Json::object());
  // Only the presence of the goal id is checked, so the rest of the message's wording is free to
  // change.
  EXPECT_NE(error.find("g1"), std::string::npos) << error;
}

// Stored JSON is read with the limits of argument text: a column changed by
// hand that nests without end or carries bytes after a NUL answers an error
// (or, for a block's optional columns, reads as unset) instead of ending the
// process or being taken for the document before the NUL.
TEST_F(PlanStoreTest, TamperedStoredJsonIsRefusedNotFatal) {
  // The nesting is 50,000 levels deep, far past the 256-level limit named in the expected errors.
  const std::string deep = std::string(50000, '[') + std::string(50000, ']');
  // One week edit, one goal and one block with focus are stored, so each damage below has a row to
  // act on.
  ok("save_week_edits", {{"edits", parse(R"({"weekStart":"2026-01-05","sessions":{"s1":{"skipped":true}}})")}});
  ok("upsert_goal", {{"goal", raceGoal("g1", "r1")}});
  Json full = block("b1", "run", "2026-01-05");
  full["focus"] = {{"distance", "5k"}};
  ok("upsert_block", {{"block", full}});

  struct Case {
    const char* name;
    std::string update;  // SQL that damages one column
    const char* command;
    std::string expectedError;
  };
  const Case cases[] = {
      {"week edit nested 50,000 deep",
       R"(UPDATE week_edit SET data_json = '{"weekStart":"2026-01-05","sessions":{},"added":)" + deep + "}'",
       "list_week_edits", "stored week edits of 2026-01-05 cannot be read: nested more than 256 levels deep"},
      {"week edit with bytes after a NUL",
       R"(UPDATE week_edit SET data_json = '{"weekStart":"2026-01-05","sessions":{"s1":{"skipped":true}}}')"
       R"( || char(0) || 'x')",
       "list_week_edits", "stored week edits of 2026-01-05 cannot be read: not valid JSON"},
      {"goal nested 50,000 deep",
       R"(UPDATE goal SET data_json = '{"kind":"race","id":"g1","label":)" + deep + "}'", "get_plan",
       "stored goal 'g1' cannot be read: nested more than 256 levels deep"},
      {"goal with bytes after a NUL",
       R"(UPDATE goal SET data_json = '{"kind":"race","id":"g1","label":"goal","raceId":"r1","targetTimeS":2400.0}')"
       R"( || char(0) || '}')",
       "get_plan",
       "stored goal 'g1' cannot be read: not valid JSON"},
  };
  for (const Case& c : cases) {
    // The savepoint undoes each damage before the next case. Without it, the damaged goal would
    // also make the get_plan at the end fail.
    exec("SAVEPOINT tamper");
    exec(c.update);
    EXPECT_EQ(refused(c.command, Json::object()), c.expectedError) << c.name;
    exec("ROLLBACK TO tamper; RELEASE tamper");
  }

  // A block's optional JSON columns read as unset instead.
  exec("UPDATE block SET focus_json = '" + deep + "', cutback_weeks_json = '[1]' || char(0) || ',2]'");
  const Json stored = ok("get_plan")["blocks"][0];
  EXPECT_FALSE(stored.contains("focus")) << stored.dump();
  EXPECT_FALSE(stored.contains("cutbackWeeks")) << stored.dump();
}

// Deleting a race removes only goals whose raceId points to it. Matching is not on goal id, and
// goals of other kinds are kept.
TEST_F(PlanStoreTest, DeleteRaceTakesOnlyItsRaceGoals) {
  ok("upsert_race", {{"race", race("r1", "2026-05-01")}});
  ok("upsert_race", {{"race", race("r2", "2026-06-01")}});
  ok("upsert_goal", {{"goal", raceGoal("g1", "r1")}});
  ok("upsert_goal", {{"goal", raceGoal("g2", "r2")}});
  ok("upsert_goal", {{"goal", raceGoal("g3", "r1")}});
  // A long-term goal has no raceId, so no race delete can reach it.
  ok("upsert_goal", {{"goal", parse(R"({"kind":"longTerm","id":"g4","label":"l","distanceM":42195,
                                         "targetTimeS":10800,"byDate":"2027-01-01"})")}});
  // This consistency goal's id equals the race id that is deleted next. It must survive, so the
  // delete matches raceId, not id.
  ok("upsert_goal", {{"goal", parse(R"({"kind":"consistency","id":"r1","label":"l","lane":"run","minWeeklyKm":5})")}});
  ok("delete_race", {{"id", "r1"}});
  Json plan = ok("get_plan");
  EXPECT_EQ(idsOf(plan["races"]), parse(R"(["r2"])"));
  // g1 and g3 went with race r1, while g2 (race r2), g4 and the goal with id r1 remain.
  EXPECT_EQ(idsOf(plan["goals"]), parse(R"(["g2","g4","r1"])"));

  // A race goal whose JSON cannot be read is left alone, and does not stop the delete.
  exec("UPDATE goal SET data_json = 'broken' WHERE id = 'g2'");
  ok("delete_race", {{"id", "r2"}});
  auto kept = withDb([](Database& db) {
    auto stmt = db.prepare("SELECT COUNT(*) FROM goal WHERE id = 'g2'");
    EXPECT_TRUE(stmt->step().value_or(false));
    return stmt->columnInt(0).value_or(-1);
  });
  EXPECT_EQ(kept, 1);
}

// replace_plan swaps races, goals, blocks and commute as a unit. Week edits and ignored findings,
// stored below, are not part of it.
TEST_F(PlanStoreTest, ReplacePlanIsAllOrNothing) {
  ok("upsert_block", {{"block", block("old", "run", "2026-01-05")}});
  ok("set_commute_exception", {{"weekStart", "2026-01-05"}, {"km", 3.0}});
  ok("save_week_edits", {{"edits", parse(R"({"weekStart":"2026-01-05","sessions":{"s":{}}})")}});
  ok("set_finding_ignored", {{"findingId", "hard-after-hard"}, {"ignored", true}});

  // Exceptions are given out of date order, and both blocks start in the same week so that lane
  // decides their order.
  Json plan = {{"races", {race("r1", "2026-05-01")}},
               {"goals", {raceGoal("g1", "r1")}},
               {"blocks", {block("new1", "run", "2026-02-02"), block("new2", "ride", "2026-02-02")}},
               {"commute", {{"kmPerWeek", 25.0}, {"exceptions", {{"2026-02-09", 0.0}, {"2026-02-02", 10.0}}}}}};
  ok("replace_plan", {{"plan", plan}});
  Json stored = ok("get_plan");
  // Both blocks start on 2026-02-02, so lane order puts the ride block new2 first.
  EXPECT_EQ(idsOf(stored["blocks"]), parse(R"(["new2","new1"])"));
  // The old 2026-01-05 exception is gone, and the new ones come back ordered by date.
  EXPECT_EQ(stored["commute"].dump(), R"({"kmPerWeek":25.0,"exceptions":{"2026-02-02":10.0,"2026-02-09":0.0}})");
  // The week edit and the ignored finding from before the replace are still there.
  EXPECT_EQ(ok("list_week_edits").size(), 1u);
  EXPECT_EQ(ok("list_ignored_findings"), parse(R"(["hard-after-hard"])"));

  // A fault anywhere, even in the last exception, stores none of it.
  struct Case {
    const char* path;
    Json value;
    const char* message;
  };
  // Each case breaks one value of an otherwise valid plan, placed by a JSON pointer into a copy.
  const Case cases[] = {
      {"/blocks/1/weeks", 0, "block 'Base' must last 1–104 weeks"},
      {"/races/0/priority", "D", "invalid priority 'D'"},
      {"/goals/0", parse(R"({"kind":"consistency","id":"g","label":"l","lane":"swim","minWeeklyKm":1})"),
       "unknown lane 'swim'"},
      {"/commute/kmPerWeek", -2.0, "commute km must be ≥ 0"},
      {"/commute/exceptions/2026-02-10", 5.0, "commute exception must be on a Monday (got 2026-02-10)"},
  };
  for (const Case& c : cases) {
    Json bad = plan;
    bad[Json::json_pointer(c.path)] = c.value;
    // The first block is renamed in every bad plan, so a write before the failing item would show
    // up in the comparison below.
    bad["blocks"][0]["name"] = "Replaced";
    EXPECT_EQ(refused("replace_plan", {{"plan", bad}}), c.message) << c.path;
    // The stored plan must still equal the one from the successful replace.
    EXPECT_EQ(ok("get_plan"), stored) << c.path;
  }
}

// Failures are forced with triggers in the middle of multi-row commands, after earlier writes of
// the same command have already run.
TEST_F(PlanStoreTest, DatabaseFailuresMidwayRollBack) {
  ok("upsert_race", {{"race", race("r1", "2026-05-01")}});
  ok("upsert_goal", {{"goal", raceGoal("g1", "r1")}});
  ok("upsert_block", {{"block", block("old", "run", "2026-01-05")}});
  const Json before = ok("get_plan");
  // A failing statement after earlier writes of the same command.
  exec("CREATE TRIGGER fail_block BEFORE INSERT ON block WHEN NEW.id = 'boom' "
       "BEGIN SELECT RAISE(ABORT, 'disk is on fire'); END;"
       "CREATE TRIGGER fail_race BEFORE DELETE ON race BEGIN SELECT RAISE(ABORT, 'disk is on fire'); END;");
  Json plan = {{"races", Json::array()},
               {"goals", Json::array()},
               {"blocks", {block("fine", "run", "2026-02-02"), block("boom", "run", "2026-03-02")}},
               {"commute", {{"kmPerWeek", 9.0}}}};
  // The trigger's text becomes the refusal message.
  EXPECT_EQ(refused("replace_plan", {{"plan", plan}}), "disk is on fire");
  // delete_race would also remove goal g1 along with r1. The final comparison covers g1 as well as
  // the race.
  EXPECT_EQ(refused("delete_race", {{"id", "r1"}}), "disk is on fire");
  EXPECT_EQ(ok("get_plan"), before);
}

// A successful seed sets the plan_seeded setting. Any value of that setting blocks later seeds
// until reset_all_data clears it.
TEST_F(PlanStoreTest, SeedPlanOnceSeedsOncePerReset) {
  Json plan = {{"races", Json::array()},
               {"goals", Json::array()},
               {"blocks", {block("seed", "run", "2026-01-05")}},
               {"commute", {{"kmPerWeek", 5.0}}}};
  Json badPlan = plan;
  badPlan["blocks"][0]["startWeek"] = "2026-01-06";
  // The seed is refused for the same Monday rule as upsert_block.
  EXPECT_EQ(refused("seed_plan_once", {{"plan", badPlan}}), "block 'Base' must start on a Monday (got 2026-01-06)");
  // The failed seed left nothing behind, so the next one still seeds.
  EXPECT_EQ(ok("seed_plan_once", {{"plan", plan}}), Json(true));
  EXPECT_EQ(ok("get_settings")["plan_seeded"], "1");
  ok("delete_block", {{"id", "seed"}});
  // Deleting the seeded block does not clear the marker, so the seed answers false and adds
  // nothing.
  EXPECT_EQ(ok("seed_plan_once", {{"plan", plan}}), Json(false));
  EXPECT_EQ(ok("get_plan")["blocks"], Json::array());

  ok("reset_all_data");
  EXPECT_EQ(ok("seed_plan_once", {{"plan", plan}}), Json(true));
  EXPECT_EQ(idsOf(ok("get_plan")["blocks"]), parse(R"(["seed"])"));

  // Any stored value counts as seeded.
  ok("reset_all_data");
  // The value "0" still blocks seeding: the check is on whether the setting exists, not on its
  // value.
  ok("set_setting", {{"key", "plan_seeded"}, {"value", "0"}});
  EXPECT_EQ(ok("seed_plan_once", {{"plan", plan}}), Json(false));
}

TEST_F(PlanStoreTest, CommuteFigureAndExceptions) {
  ok("set_commute_km", {{"km", 30.0}});
  ok("set_commute_exception", {{"weekStart", "2026-01-12"}, {"km", 10.0}});
  ok("set_commute_exception", {{"weekStart", "2026-01-05"}, {"km", 0.0}});
  // A second exception for the same week replaces the first, so 10.0 becomes 12.5.
  ok("set_commute_exception", {{"weekStart", "2026-01-12"}, {"km", 12.5}});
  ok("set_commute_exception", {{"weekStart", "2026-01-19"}, {"km", nullptr}});  // nothing to remove
  // Exceptions are keyed by week and come back in date order.
  EXPECT_EQ(ok("get_plan")["commute"].dump(),
            R"({"kmPerWeek":30.0,"exceptions":{"2026-01-05":0.0,"2026-01-12":12.5}})");
  ok("set_commute_exception", {{"weekStart", "2026-01-05"}, {"km", nullptr}});
  EXPECT_EQ(ok("get_plan")["commute"].dump(), R"({"kmPerWeek":30.0,"exceptions":{"2026-01-12":12.5}})");
}

TEST_F(PlanStoreTest, WeekEditsStoreReplaceAndRemove) {
  Json later = parse(R"({"weekStart":"2026-01-12","sessions":{"s1":{"moved":"2026-01-14"}},"added":[]})");
  Json earlier = parse(R"({"weekStart":"2026-01-05","sessions":{},"added":[{"id":"a1","date":"2026-01-06","km":5}]})");
  ok("save_week_edits", {{"edits", later}});
  ok("save_week_edits", {{"edits", earlier}});
  // The list comes back in weekStart order, whatever the order of saving.
  EXPECT_EQ(ok("list_week_edits"), Json::array({earlier, later}));

  Json changed = later;
  changed["sessions"]["s1"] = {{"skipped", true}};
  ok("save_week_edits", {{"edits", changed}});
  // Saving only a weekStart, with no sessions or added items, removes that week's stored edits.
  ok("save_week_edits", {{"edits", parse(R"({"weekStart":"2026-01-05"})")}});
  EXPECT_EQ(ok("list_week_edits"), Json::array({changed}));

  // A stored row with no weekStart makes the whole listing fail with the same missing-field
  // wording used for arguments.
  exec("UPDATE week_edit SET data_json = '{\"sessions\":{}}'");
  EXPECT_NE(refused("list_week_edits", Json::object()).find("missing field `weekStart`"), std::string::npos);
}

TEST_F(PlanStoreTest, FitnessTestsAndIgnoredFindings) {
  ok("upsert_fitness_test", {{"test", parse(R"({"id":"t2","date":"2026-03-01","distanceM":5000,"durationS":1300,
                                                "avgHrLast20":172,"notes":"windy"})")}});
  ok("upsert_fitness_test", {{"test", parse(R"({"id":"t1","date":"2026-02-01","distanceM":5000,"durationS":1250})")}});
  // This re-upsert of t2 moves it to an earlier date and drops avgHrLast20 and notes, so it now
  // lists first. Whole-number distances and durations read back as floats.
  ok("upsert_fitness_test", {{"test", parse(R"({"id":"t2","date":"2026-01-01","distanceM":6000,"durationS":1500})")}});
  EXPECT_EQ(ok("list_fitness_tests").dump(),
            R"([{"id":"t2","date":"2026-01-01","distanceM":6000.0,"durationS":1500.0},)"
            R"({"id":"t1","date":"2026-02-01","distanceM":5000.0,"durationS":1250.0}])");
  ok("delete_fitness_test", {{"id", "t2"}});
  EXPECT_EQ(idsOf(ok("list_fitness_tests")), parse(R"(["t1"])"));

  ok("set_finding_ignored", {{"findingId", "week-jump:2026-01-12"}, {"ignored", true}});
  ok("set_finding_ignored", {{"findingId", "hard-after-hard"}, {"ignored", true}});
  // The timestamp is backdated so that the next ignore shows whether it overwrites ignored_at.
  exec("UPDATE ignored_finding SET ignored_at = '2000-01-01 00:00:00'");
  ok("set_finding_ignored", {{"findingId", "hard-after-hard"}, {"ignored", true}});
  // Findings come back here in id order, not in the order they were ignored.
  EXPECT_EQ(ok("list_ignored_findings"), parse(R"(["hard-after-hard","week-jump:2026-01-12"])"));
  auto firstIgnored = withDb([](Database& db) {
    auto stmt = db.prepare("SELECT ignored_at FROM ignored_finding WHERE finding_id = 'hard-after-hard'");
    EXPECT_TRUE(stmt->step().value_or(false));
    return stmt->columnText(0).value_or("");
  });
  // Ignoring an already ignored finding keeps its first timestamp.
  EXPECT_EQ(firstIgnored, "2000-01-01 00:00:00");
  ok("set_finding_ignored", {{"findingId", "hard-after-hard"}, {"ignored", false}});
  EXPECT_EQ(ok("list_ignored_findings"), parse(R"(["week-jump:2026-01-12"])"));
}

TEST_F(PlanStoreTest, HostileTextIsStoredAndReadBackUnchanged) {
  // These texts cover quotes, SQL fragments, multi-codepoint emoji with markup, 100,000
  // characters, and escape-like characters.
  const std::string texts[] = {
      "O'Brien \"quoted\" race",
      "x'); DROP TABLE race; --",
      "a; DELETE FROM block WHERE 1=1; SELECT '",
      "Lauf 🏃‍♀️ über Stock & Stein <b>",
      std::string(100000, 'n'),
      "line\nbreak\ttab\\back",
  };
  for (const std::string& text : texts) {
    Json r = race("r", "2026-05-01");
    // The hostile text is also used as the id, so the delete by id below must match it exactly.
    r["id"] = text;
    r["name"] = text;
    Json b = block("b", "run", "2026-01-05");
    b["id"] = text;
    b["name"] = text;
    b["notes"] = text;
    ok("upsert_race", {{"race", r}});
    ok("upsert_block", {{"block", b}});
    ok("set_finding_ignored", {{"findingId", text}, {"ignored", true}});
    Json plan = ok("get_plan");
    // ASSERT ends the loop at the first failure. Exactly one race means that the DROP or DELETE in
    // the text had no effect.
    ASSERT_EQ(plan["races"].size(), 1u);
    EXPECT_EQ(plan["races"][0]["name"], text);
    EXPECT_EQ(plan["blocks"][0]["id"], text);
    EXPECT_EQ(plan["blocks"][0]["notes"], text);
    EXPECT_EQ(ok("list_ignored_findings"), Json::array({text}));
    // Each iteration removes what it stored, so the next text starts from empty lists.
    ok("delete_race", {{"id", text}});
    ok("delete_block", {{"id", text}});
    ok("set_finding_ignored", {{"findingId", text}, {"ignored", false}});
    EXPECT_EQ(ok("get_plan")["races"], Json::array());
    EXPECT_EQ(ok("get_plan")["blocks"], Json::array());
  }
}

}  // namespace
}  // namespace tarvolen::host::testing
