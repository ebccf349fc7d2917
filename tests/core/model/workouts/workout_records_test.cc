/*
 * Checks the JSON readers and writers for workouts and planned sessions. Reading a record and
 * writing it back must give the same JSON. Malformed steps, unknown words and bad dates must be
 * refused. Optional fields must be written only when they are present. It also fixes the order and
 * round numbers that flattenWorkout gives to the steps of a repeat group.
 */
#include <gtest/gtest.h>

#include "core/model/planned_session.h"
#include "core/json.h"
#include "core/model/workout.h"
#include "core/model/workout_json.h"

namespace tarvolen::model {
namespace {

// The tests pass only well-formed text, so parse errors are never the reason a case fails.
Json parse(const char* text) { return Json::parse(text, nullptr, false); }

TEST(WorkoutRecord, JsonRoundTripKeepsGroupsAndAmounts) {
  Json j = parse(R"({"steps":[
    {"kind":"warmup","zone":"E","distanceM":2000},
    {"kind":"repeat","times":3,"steps":[{"kind":"work","zone":"hill","durationS":60},
                                         {"kind":"recovery","zone":"jog","durationS":90}]},
    {"kind":"cooldown","zone":"E","distanceM":1500}]})");
  auto w = workoutFromJson(j);
  ASSERT_TRUE(w.has_value()) << w.error();
  EXPECT_EQ(toJson(*w), j);

  auto flat = flattenWorkout(*w);
  // Eight flat steps: the warm-up, three rounds of two steps, and the cool-down.
  ASSERT_EQ(flat.size(), 8u);
  // A step outside any group has of set to 0.
  EXPECT_EQ(flat[0].of, 0);
  EXPECT_EQ(flat[1].step.zone, Zone::Hill);
  // Index 5 is the work step of the last round, so rounds count from 1.
  EXPECT_EQ(flat[5].round, 3);
  EXPECT_EQ(flat[6].step.kind, StepKind::Recovery);
  EXPECT_EQ(flat[7].step.amount, StepAmount::metres(1500));
}

TEST(WorkoutRecord, AmountsAreKeptWhole) {
  // Amounts are read as whole numbers, and 1234.5 rounds up to 1235.
  auto w = workoutFromJson(parse(R"({"steps":[{"kind":"steady","zone":"E","distanceM":1234.5}]})"));
  ASSERT_TRUE(w.has_value()) << w.error();
  EXPECT_EQ(std::get<WorkoutStep>(w->steps[0]).amount, StepAmount::metres(1235));
}

TEST(WorkoutRecord, RefusesMalformedSteps) {
  // Each text has one fault. The faults are: steps as an object, no steps, an unknown kind, no
  // amount, an amount as text, a fractional repeat count, 101 repeats, a count too large for 64
  // bits, a repeat with no steps, and a duration of 1e300.
  const char* bad[] = {
      R"({"steps":{}})",
      R"({})",
      R"({"steps":[{"kind":"sprint","zone":"E","distanceM":100}]})",
      R"({"steps":[{"kind":"work","zone":"E"}]})",
      R"({"steps":[{"kind":"work","zone":"E","distanceM":"100"}]})",
      R"({"steps":[{"kind":"repeat","times":2.5,"steps":[]}]})",
      R"({"steps":[{"kind":"repeat","times":101,"steps":[]}]})",
      R"({"steps":[{"kind":"repeat","times":18446744073709551615,"steps":[]}]})",
      R"({"steps":[{"kind":"repeat","times":2}]})",
      R"({"steps":[{"kind":"work","zone":"T","durationS":1e300}]})",
  };
  for (const char* text : bad) EXPECT_FALSE(workoutFromJson(parse(text)).has_value()) << text;
}

TEST(PlannedSessionRecord, RoundTripWritesOptionalsOnlyWhenPresent) {
  // Every optional field is present, so the whole record must come back exactly as it went in.
  Json full = parse(R"({"id":"2026-03-02:run:1:threshold","date":"2026-03-04","plannedDate":"2026-03-03",
    "sport":"run","type":"threshold","title":"Threshold 5×1 km / 1′ @ T","km":11.2,"durationS":3300,"load":96,
    "workout":{"steps":[{"kind":"work","zone":"T","distanceM":5000}]},"blockId":"b-1","note":"n",
    "raceId":"r-1","chosen":true,"edited":true,"added":true})");
  auto s = plannedSessionFromJson(full);
  ASSERT_TRUE(s.has_value()) << s.error();
  EXPECT_EQ(toJson(*s), full);

  Json bare = parse(R"({"id":"2026-03-02:gym:1","date":"2026-03-03","plannedDate":"2026-03-03","sport":"gym",
    "type":"gym","title":"Gym: strength","km":0,"durationS":3600,"load":27,"chosen":false})");
  auto g = plannedSessionFromJson(bare);
  ASSERT_TRUE(g.has_value()) << g.error();
  Json out = toJson(*g);
  // A chosen of false is not written back, and neither are the absent workout and blockId.
  EXPECT_FALSE(out.contains("chosen"));
  EXPECT_FALSE(out.contains("workout"));
  EXPECT_FALSE(out.contains("blockId"));
  EXPECT_EQ(out["durationS"], 3600);
}

TEST(PlannedSessionRecord, RefusesUnknownVocabularyAndBadDates) {
  struct Case {
    const char* key;
    Json value;
  };
  Json base = parse(R"({"id":"x","date":"2026-03-03","plannedDate":"2026-03-03","sport":"run","type":"easy",
    "title":"Easy 8 km","km":8,"durationS":2500,"load":31})");
  ASSERT_TRUE(plannedSessionFromJson(base).has_value());
  // Each case changes one field of the valid base. The changes are an impossible day, a wrong date
  // form, an unknown sport, an unknown type, a fractional duration and km as text.
  for (const Case& c : {Case{"date", "2026-02-30"}, Case{"plannedDate", "3 Mar 2026"}, Case{"sport", "swim"},
                        Case{"type", "tempo"}, Case{"durationS", 12.5}, Case{"km", "8"}}) {
    Json j = base;
    j[c.key] = c.value;
    EXPECT_FALSE(plannedSessionFromJson(j).has_value()) << c.key;
  }
}

}  // namespace
}  // namespace tarvolen::model
