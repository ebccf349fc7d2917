// The activity, health, metrics, fitness-test and week-edit records.
#include "core/records/activity.h"

#include <gtest/gtest.h>

#include "core/records/activity_json.h"
#include "core/records/activity_metrics.h"
#include "core/records/fitness_test.h"
#include "core/records/health.h"
#include "core/records/week_edits.h"
#include "core/records/week_edits_json.h"

namespace tarvolen::records {
namespace {

Json parse(const char* text) { return Json::parse(text, nullptr, false); }

// Nullable fields that are missing are written as null. is_commute and is_trainer default to
// false. A tags value of null stays null.
TEST(ActivityRecord, MinimalRowIsWrittenWithNullsAndDefaults) {
  auto row = activityRowFromJson(parse(R"({"id":"file:1","start_local":"2026-01-05T07:00:00","sport_type":"Run",
                                          "name":"Morning","distance_m":null,"tags":null})"));
  ASSERT_TRUE(row.has_value()) << row.error();
  // Comparing the dumped text fixes the key order and the form of each number.
  EXPECT_EQ(toJson(*row).dump(),
            R"({"id":"file:1","start_local":"2026-01-05T07:00:00","sport_type":"Run","name":"Morning",)"
            R"("distance_m":null,"moving_time_s":null,"elapsed_time_s":null,"elevation_gain_m":null,)"
            R"("avg_speed_mps":null,"max_speed_mps":null,"avg_cadence":null,"relative_effort":null,"calories":null,)"
            R"("is_commute":false,"is_trainer":false,"tags":null})");
}

TEST(ActivityRecord, FullRowRoundTrips) {
  Json full = parse(R"({"id":"garmin:7","start_local":"2026-01-05 07:00:00","sport_type":"Ride","name":"Commute",
    "distance_m":12000.5,"moving_time_s":1800.0,"elapsed_time_s":1900.0,"elevation_gain_m":40.0,"avg_speed_mps":6.6,
    "max_speed_mps":11.0,"avg_cadence":85.0,"relative_effort":12.0,"calories":300.0,"is_commute":true,"is_trainer":false,
    "tags":["commute","rain"],"training_load":35.0,"avg_hr":130.0,"max_hr":160.0,"hr_zones_s":[60.0,600.0,900.0,200.0,40.0],
    "source":"garmin"})");
  auto row = activityRowFromJson(full);
  ASSERT_TRUE(row.has_value()) << row.error();
  // The optional fields missing from the minimal row, such as training_load, avg_hr, max_hr,
  // hr_zones_s and source, are written only when they are present.
  EXPECT_EQ(toJson(*row).dump(), full.dump());
}

TEST(ActivityRecord, RefusesWrongShapes) {
  struct Case {
    const char* json;
    const char* reason;
  };
  // Each case has one fault, and the exact message is checked. A list holding one item of the
  // wrong type fails the whole field.
  for (Case c : {Case{R"({"id":"a","start_local":"s","sport_type":"Run"})", "missing field `name`"},
                 {R"({"id":"a","start_local":"s","sport_type":"Run","name":"n","tags":["x",1]})",
                  "invalid type for field `tags`: expected list of texts"},
                 {R"({"id":"a","start_local":"s","sport_type":"Run","name":"n","is_commute":1})",
                  "invalid type for field `is_commute`: expected boolean"},
                 {R"({"id":"a","start_local":"s","sport_type":"Run","name":"n","hr_zones_s":[1,"2"]})",
                  "invalid type for field `hr_zones_s`: expected list of numbers"}}) {
    auto r = activityRowFromJson(parse(c.json));
    ASSERT_FALSE(r.has_value()) << c.json;
    EXPECT_EQ(r.error(), c.reason);
  }
}

TEST(HealthRecord, EveryKeyAlwaysWritten) {
  auto day = healthDayFromJson(parse(R"({"date":"2026-01-05","sleepS":27000,"hrvStatus":"BALANCED"})"));
  ASSERT_TRUE(day.has_value()) << day.error();
  // Every health key is written, with absent ones as null. The 27000 read in comes back as
  // 27000.0.
  EXPECT_EQ(toJson(*day).dump(),
            R"({"date":"2026-01-05","restingHr":null,"hrvNight":null,"hrvWeekly":null,"hrvStatus":"BALANCED",)"
            R"("hrvLow":null,"hrvHigh":null,"sleepS":27000.0,"sleepScore":null,"bodyBatteryMax":null,)"
            R"("bodyBatteryMin":null,"stressAvg":null})");
  // A record without date is refused by name.
  EXPECT_EQ(healthDayFromJson(parse(R"({"restingHr":50})")).error(), "missing field `date`");
}

TEST(MetricsEnvelope, RoundTripsAndWantsAnIntegerVersion) {
  // The inner json is kept as a string, not parsed.
  Json in = parse(R"({"activityId":"garmin:1","version":3,"json":"{\"a\":1}"})");
  auto env = activityMetricsEnvelopeFromJson(in);
  ASSERT_TRUE(env.has_value());
  EXPECT_EQ(toJson(*env).dump(), in.dump());
  // A version with a fraction is refused even though it is a number.
  EXPECT_EQ(activityMetricsEnvelopeFromJson(parse(R"({"activityId":"a","version":1.5,"json":"{}"})")).error(),
            "invalid type for field `version`: expected integer");
}

TEST(FitnessTestRecord, OmitsAbsentFields) {
  auto t = fitnessTestFromJson(parse(R"({"id":"t","date":"2026-01-05","distanceM":5000,"durationS":1200,
                                        "avgHrLast20":null})"));
  ASSERT_TRUE(t.has_value()) << t.error();
  // Unlike the health day, this record leaves out a null avgHrLast20 rather than writing null.
  EXPECT_EQ(toJson(*t).dump(), R"({"id":"t","date":"2026-01-05","distanceM":5000.0,"durationS":1200.0})");
  Json full = parse(R"({"id":"t","date":"2026-01-05","distanceM":5000.0,"durationS":1200.0,"avgHrLast20":171.5,"notes":"windy"})");
  EXPECT_EQ(toJson(*fitnessTestFromJson(full)).dump(), full.dump());
  EXPECT_EQ(fitnessTestFromJson(parse(R"({"id":"t","date":"d","durationS":1})")).error(),
            "missing field `distanceM`");
}

TEST(WeekEditsRecord, KeepsInnerShapesAndFillsEmptyParts) {
  // A weekStart alone gives edits that count as empty. The output fills in {} for sessions and []
  // for added.
  auto e = weekEditsFromJson(parse(R"({"weekStart":"2026-01-05"})"));
  ASSERT_TRUE(e.has_value());
  EXPECT_TRUE(isEmpty(*e));
  EXPECT_EQ(toJson(*e).dump(), R"({"weekStart":"2026-01-05","sessions":{},"added":[]})");

  // Inner values are kept as sent, even ones the store will refuse later.
  Json in = parse(R"({"weekStart":"2026-01-05","sessions":{"s2":{"moved":"2026-01-07"},"s1":5},
                     "added":[{"id":"a","date":"2026-01-06","type":"easy","km":8}]})");
  auto full = weekEditsFromJson(in);
  ASSERT_TRUE(full.has_value());
  EXPECT_FALSE(isEmpty(*full));
  // The value 5 is kept as it is, even though it is not an object.
  EXPECT_EQ(full->sessions.at("s1"), Json(5));
  EXPECT_EQ(toJson(*full)["added"], in["added"]);
  // sessions given as a list is refused, so it must be an object.
  EXPECT_EQ(weekEditsFromJson(parse(R"({"weekStart":"w","sessions":[]})")).error(),
            "invalid type for field `sessions`: expected object");
}

}  // namespace
}  // namespace tarvolen::records
