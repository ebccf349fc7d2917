/*
 * Checks the plan record: races, goals, blocks and the commute must read from JSON and write back
 * with the same keys, key order and number forms. The reader chooses the goal variant from its
 * kind. Refusals must give exact messages that name the first fault. The test also fixes how block
 * override keys are read as week indexes, and how withCanonicalOverrideKeys rewrites them.
 */
#include "core/records/plan.h"

#include <gtest/gtest.h>

#include <functional>

#include "core/json.h"
#include "core/records/plan_json.h"

namespace tarvolen::records {
namespace {

Json parse(const char* text) { return Json::parse(text, nullptr, false); }

// A plan using every optional field once, written in the record key order.
const char* kFullPlan = R"({"races":[
  {"id":"r1","name":"City 10K","date":"2026-05-03","lane":"run","distanceM":10000.0,"priority":"A","tentative":true,"resultTimeS":2400.5},
  {"id":"r2","name":"Gran fondo","date":"2026-06-01","lane":"ride","distanceM":null,"priority":"C"}],
 "goals":[
  {"kind":"race","id":"g1","label":"Sub 40","raceId":"r1","targetTimeS":2399.0},
  {"kind":"longTerm","id":"g2","label":"Marathon","distanceM":42195.0,"targetTimeS":10800.0,"byDate":"2027-10-01"},
  {"kind":"consistency","id":"g3","label":"Steady","lane":"run","minWeeklyKm":30.5}],
 "blocks":[
  {"id":"b1","lane":"run","kind":"base","name":"Base","startWeek":"2026-01-05","weeks":8,"startKm":30.0,"peakKm":50.0,
   "cutbackEvery":4,"cutbackFactor":0.7,"overrides":{"+3":40.0,"03":41.0},"notes":"easy","focus":{"distance":"10k","emphasis":"speed",
   "stage":"general","phase":"base","runsPerWeek":5},"runsPerWeek":5,"cutbackWeeks":[3,7]},
  {"id":"b2","lane":"ride","kind":"ride","name":"Ride","startWeek":"2026-01-05","weeks":4,"startKm":0.0,"peakKm":0.0,
   "cutbackEvery":null,"cutbackFactor":1.0,"overrides":{}}],
 "commute":{"kmPerWeek":42.0,"exceptions":{"2026-01-05":0.0,"2026-01-12":20.0}}})";

TEST(PlanRecord, RoundTripKeepsEveryFieldAndKeyOrder) {
  Json in = parse(kFullPlan);
  ASSERT_FALSE(in.is_discarded());
  auto plan = planFromJson(in);
  ASSERT_TRUE(plan.has_value()) << plan.error();
  // Comparing the dumped text checks key order and float forms, so 30.0 must not come back as 30.
  EXPECT_EQ(toJson(*plan).dump(), in.dump());

  // A sparse record: "may be null" fields come back as null, "omitted when
  // absent" fields stay out, and an omitted `overrides` becomes {}.
  Json sparse = parse(R"({"id":"b","lane":"run","kind":"base","name":"B","startWeek":"2026-01-05","weeks":1,
                          "startKm":1,"peakKm":2,"cutbackFactor":0.5,"notes":null})");
  auto block = blockFromJson(sparse);
  ASSERT_TRUE(block.has_value()) << block.error();
  // startKm 1 comes back as 1.0. A missing cutbackEvery is written as null, a null notes is left
  // out, and a missing overrides becomes {}.
  EXPECT_EQ(toJson(*block).dump(),
            R"({"id":"b","lane":"run","kind":"base","name":"B","startWeek":"2026-01-05","weeks":1,"startKm":1.0,)"
            R"("peakKm":2.0,"cutbackEvery":null,"cutbackFactor":0.5,"overrides":{}})");
  auto race = raceFromJson(parse(R"({"id":"r","name":"n","date":"d","lane":"run","priority":"B"})"));
  ASSERT_TRUE(race.has_value());
  // A missing distanceM on a race is written as null.
  EXPECT_EQ(toJson(*race).dump(), R"({"id":"r","name":"n","date":"d","lane":"run","distanceM":null,"priority":"B"})");
}

TEST(PlanRecord, GoalVariantsAreToldApartByKind) {
  auto plan = planFromJson(parse(kFullPlan));
  ASSERT_TRUE(plan.has_value());
  ASSERT_EQ(plan->goals.size(), 3u);
  EXPECT_EQ(std::get<RaceGoal>(plan->goals[0]).raceId, "r1");
  EXPECT_EQ(std::get<LongTermGoal>(plan->goals[1]).byDate, "2027-10-01");
  EXPECT_EQ(std::get<ConsistencyGoal>(plan->goals[2]).minWeeklyKm, 30.5);
  EXPECT_EQ(goalKind(plan->goals[1]), "longTerm");
  EXPECT_EQ(goalId(plan->goals[2]), "g3");
  // `kind` is written first even when the sender put it last.
  auto g = goalFromJson(parse(R"({"id":"g","label":"l","raceId":"r","targetTimeS":1,"kind":"race"})"));
  ASSERT_TRUE(g.has_value());
  // The writer puts kind first.
  EXPECT_EQ(toJson(*g).begin().key(), "kind");
}

TEST(PlanRecord, RefusalsNameTheFirstFault) {
  using Reader = std::function<std::expected<bool, std::string>(const Json&)>;
  // Each reader is wrapped to return std::expected<bool, std::string>, so block, goal and plan
  // cases can share one table.
  auto asBlock = [](const Json& j) -> std::expected<bool, std::string> {
    auto r = blockFromJson(j);
    if (!r) return std::unexpected(r.error());
    return true;
  };
  auto asGoal = [](const Json& j) -> std::expected<bool, std::string> {
    auto r = goalFromJson(j);
    if (!r) return std::unexpected(r.error());
    return true;
  };
  auto asPlan = [](const Json& j) -> std::expected<bool, std::string> {
    auto r = planFromJson(j);
    if (!r) return std::unexpected(r.error());
    return true;
  };
  const std::string block =
      R"("id":"b","lane":"run","kind":"base","name":"B","startWeek":"2026-01-05","startKm":1,"peakKm":2,"cutbackFactor":0.5)";
  struct Case {
    const char* name;
    Reader read;
    std::string json;
    const char* reason;  // nullptr: accepted
  };
  const Case cases[] = {
      {"block weeks at u32 max", asBlock, "{" + block + R"(,"weeks":4294967295})", nullptr},
      {"block weeks above u32", asBlock, "{" + block + R"(,"weeks":4294967296})",
       "invalid type for field `weeks`: expected unsigned 32-bit integer"},
      {"block weeks negative", asBlock, "{" + block + R"(,"weeks":-1})",
       "invalid type for field `weeks`: expected unsigned 32-bit integer"},
      {"block weeks fraction", asBlock, "{" + block + R"(,"weeks":2.5})",
       "invalid type for field `weeks`: expected unsigned 32-bit integer"},
      {"block weeks as text", asBlock, "{" + block + R"(,"weeks":"4"})",
       "invalid type for field `weeks`: expected unsigned 32-bit integer"},
      {"block weeks null", asBlock, "{" + block + R"(,"weeks":null})",
       "invalid type for field `weeks`: expected unsigned 32-bit integer"},
      {"block without startWeek", asBlock,
       R"({"id":"b","lane":"run","kind":"k","name":"B","weeks":4,"startKm":1,"peakKm":2,"cutbackFactor":1})",
       "missing field `startWeek`"},
      {"first of two missing fields", asBlock, R"({"id":"b","lane":"run","kind":"k","weeks":4})",
       "missing field `name`"},
      {"override value as text", asBlock, "{" + block + R"(,"weeks":4,"overrides":{"1":"5"}})",
       "invalid type for field `overrides`: expected object of numbers"},
      {"negative lighter week", asBlock, "{" + block + R"(,"weeks":4,"cutbackWeeks":[1,-2]})",
       "invalid type for field `cutbackWeeks`: expected list of unsigned 32-bit integers"},
      {"focus without distance", asBlock, "{" + block + R"(,"weeks":4,"focus":{"stage":"general"}})",
       "invalid field `focus`: missing field `distance`"},
      {"focus null is absent", asBlock, "{" + block + R"(,"weeks":4,"focus":null,"runsPerWeek":null})", nullptr},
      {"not an object", asBlock, "[]", "expected an object"},
      {"goal of unknown kind", asGoal, R"({"kind":"weight","id":"g"})",
       "unknown goal kind `weight`, expected one of `race`, `longTerm`, `consistency`"},
      {"goal without kind", asGoal, R"({"id":"g","label":"l"})", "missing field `kind`"},
      {"race goal without raceId", asGoal, R"({"kind":"race","id":"g","label":"l","targetTimeS":1})",
       "missing field `raceId`"},
      {"long-term goal with text time", asGoal,
       R"({"kind":"longTerm","id":"g","label":"l","distanceM":1,"targetTimeS":"1:00","byDate":"d"})",
       "invalid type for field `targetTimeS`: expected number"},
      {"plan block item", asPlan,
       R"({"races":[],"goals":[],"blocks":[{"id":"b"}],"commute":{"kmPerWeek":0}})",
       "invalid field `blocks` item 0: missing field `lane`"},
      {"plan without commute", asPlan, R"({"races":[],"goals":[],"blocks":[]})", "missing field `commute`"},
      {"plan races not a list", asPlan, R"({"races":{},"goals":[],"blocks":[],"commute":{"kmPerWeek":0}})",
       "invalid type for field `races`: expected list"},
  };
  for (const Case& c : cases) {
    Json j = Json::parse(c.json, nullptr, false);
    // The JSON text must parse, so any failure comes from the reader.
    ASSERT_FALSE(j.is_discarded()) << c.name;
    auto r = c.read(j);
    // A null reason means the record must be accepted. In that case the error is printed only if
    // the check fails.
    if (c.reason == nullptr) {
      EXPECT_TRUE(r.has_value()) << c.name << ": " << r.error();
    } else {
      ASSERT_FALSE(r.has_value()) << c.name;
      EXPECT_EQ(r.error(), c.reason) << c.name;
    }
  }
}

TEST(PlanRecord, OverrideKeysReadAsWeekIndexes) {
  struct Case {
    const char* key;
    std::optional<std::uint32_t> week;
  };
  // Digits are accepted with at most one leading plus, and leading zeros are allowed. Empty text,
  // a plus alone, a double plus, a minus, a space, trailing letters, an exponent, or a value over
  // the 32-bit maximum give no week.
  for (Case c : {Case{"3", 3}, {"+3", 3}, {"03", 3}, {"0", 0}, {"4294967295", 4294967295u}, {"4294967296", {}},
                 {"", {}}, {"+", {}}, {"++3", {}}, {"-1", {}}, {" 3", {}}, {"3a", {}}, {"1e2", {}}}) {
    EXPECT_EQ(overrideWeekIndex(c.key), c.week) << "'" << c.key << "'";
  }
  Block b;
  // "03" and "3" both read as week 3.
  b.overrides = {{"+1", 10}, {"03", 30}, {"3", 33}, {"x", 99}};
  // The output keeps 33 for week 3, writes "+1" as "1", and drops "x".
  EXPECT_EQ(toJson(withCanonicalOverrideKeys(b))["overrides"].dump(), R"({"1":10.0,"3":33.0})");
}

}  // namespace
}  // namespace tarvolen::records
