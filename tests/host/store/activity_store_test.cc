// Activities, health days and activity metrics: the read commands, and the
// write operations the activity sources use, against a real database file.
#include <gtest/gtest.h>

#include <algorithm>

#include "host/store/activity_store.h"
#include "core/records/activity_json.h"
#include "host/store/health_store.h"
#include "tests/host/store/store_fixture.h"

namespace tarvolen::host::testing {
namespace {

using records::ActivityRow;
using records::HealthDay;

// Parses with exceptions turned off. A malformed literal becomes a discarded value, so it shows up
// as a failed comparison instead of a throw.
Json parse(const char* text) { return Json::parse(text, nullptr, false); }

// Builds a minimal Run row at 3 m/s. Moving time is distance / 3, so 10000 m gives 3333.333… s,
// the value seen in the listing. Every other optional field stays unset, source included.
ActivityRow run(const std::string& id, const std::string& start, double distance) {
  ActivityRow row;
  row.id = id;
  row.startLocal = start;
  row.sportType = "Run";
  row.name = "Morning run";
  row.distanceM = distance;
  row.movingTimeS = distance / 3.0;
  return row;
}

// upsert writes one row in the given form and fails the test with the database's error text.
// onlyActivity expects exactly one listed activity and returns a null Json when the list is empty,
// so later key lookups never index an empty array.
class ActivityStoreTest : public StoreTest {
 protected:
  void upsert(const ActivityRow& row, ActivityUpsertForm form) {
    auto status = withDb([&](Database& db) { return upsertActivity(db, row, form); });
    ASSERT_TRUE(status.has_value()) << status.error();
  }
  Json onlyActivity() {
    Json list = ok("list_activities");
    EXPECT_EQ(list.size(), 1u);
    return list.empty() ? Json() : list[0];
  }
};

// strava:3 starts earlier and is listed first. The full dump fixes every key in record order:
// numbers as doubles, unset optionals as null. The source comes from the form ("garmin" for the
// Garmin form, "strava_mcp_snapshot" for Snapshot) even though the row's own source was never set.
TEST_F(ActivityStoreTest, ListsEveryColumnInRecordOrder) {
  ActivityRow full = run("garmin:1", "2026-01-05 07:00:00", 10000);
  full.elapsedTimeS = 3500;
  full.elevationGainM = 50;
  full.avgSpeedMps = 3;
  full.maxSpeedMps = 5;
  full.avgCadence = 172;
  full.calories = 700;
  full.isTrainer = true;
  full.trainingLoad = 120;
  full.avgHr = 150;
  full.maxHr = 175;
  full.hrZonesS = std::vector<double>{60, 600, 1800, 700, 40};
  upsert(full, ActivityUpsertForm::Garmin);
  upsert(run("strava:3", "2026-01-03 07:00:00", 5000), ActivityUpsertForm::Snapshot);

  Json list = ok("list_activities");
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[0]["id"], "strava:3");
  EXPECT_EQ(list[1].dump(),
            R"({"id":"garmin:1","start_local":"2026-01-05 07:00:00","sport_type":"Run","name":"Morning run",)"
            R"("distance_m":10000.0,"moving_time_s":3333.3333333333335,"elapsed_time_s":3500.0,"elevation_gain_m":50.0,)"
            R"("avg_speed_mps":3.0,"max_speed_mps":5.0,"avg_cadence":172.0,"relative_effort":null,"calories":700.0,)"
            R"("is_commute":false,"is_trainer":true,"tags":null,"training_load":120.0,"avg_hr":150.0,"max_hr":175.0,)"
            R"("hr_zones_s":[60.0,600.0,1800.0,700.0,40.0],"source":"garmin"})");
  EXPECT_EQ(list[0]["source"], "strava_mcp_snapshot");

  // The fallbacks passed to value_or are chosen to fail each expectation, so a query that errors
  // cannot pass by accident.
  auto counted = withDb([](Database& db) { return activityCount(db); });
  EXPECT_EQ(counted.value_or(-1), 2);
  EXPECT_TRUE(withDb([](Database& db) { return activityExists(db, "garmin:1"); }).value_or(false));
  EXPECT_FALSE(withDb([](Database& db) { return activityExists(db, "garmin:2"); }).value_or(true));
}

// The Row form takes its source from the row itself. run() leaves source unset, so the insert
// breaks the table's NOT NULL rule, and the SQLite message is passed through as the error.
TEST_F(ActivityStoreTest, RowFormWithoutSourceIsRefusedBySqlite) {
  auto status = withDb([](Database& db) {
    return upsertActivity(db, run("file:2", "2026-01-04", 5000), ActivityUpsertForm::Row);
  });
  ASSERT_FALSE(status.has_value());
  EXPECT_NE(status.error().find("NOT NULL"), std::string::npos) << status.error();
}

// Stored JSON columns are decoded leniently. Tags that are not a JSON array of strings list as
// null while keeping the key. Zones that are not an array of numbers drop the hr_zones_s key
// entirely. Neither case fails the listing.
TEST_F(ActivityStoreTest, DamagedTagsAndZonesListAsMissing) {
  ActivityRow row = run("strava:1", "2026-01-05", 8000);
  row.tags = std::vector<std::string>{"race", "PB"};
  row.source = "strava-export";
  row.hrZonesS = std::vector<double>{1, 2};
  upsert(row, ActivityUpsertForm::Row);
  EXPECT_EQ(onlyActivity()["tags"], parse(R"(["race","PB"])"));

  struct Case {
    const char* tags;
    const char* zones;
  };
  for (Case c : {Case{"'not json'", "'{}'"}, {"'{\"a\":1}'", "'[1,\"x\"]'"}, {"'[1,2]'", "'[null]'"}, {"NULL", "NULL"}}) {
    // This updates every row, which here is just one. Each case's text already carries its SQL
    // quotes, or is the bare keyword NULL.
    exec(std::string("UPDATE activity SET tags_json = ") + c.tags + ", hr_zones_json = " + c.zones);
    Json listed = onlyActivity();
    EXPECT_TRUE(listed.contains("tags") && listed["tags"].is_null()) << c.tags;
    EXPECT_FALSE(listed.contains("hr_zones_s")) << c.zones;
  }
}

// The byte 0xff can never occur in UTF-8. The write succeeds and stores U+FFFD in its place, so
// one bad tag does not stop an import.
TEST_F(ActivityStoreTest, TagsThatAreNotUtf8AreStoredWithReplacements) {
  // An imported file may carry bytes that are not UTF-8; the write must not fail or stop.
  ActivityRow row = run("file:1", "2026-01-05", 5000);
  row.source = "file";
  row.tags = std::vector<std::string>{"ok", "bad\xff"};
  upsert(row, ActivityUpsertForm::Row);
  EXPECT_EQ(onlyActivity()["tags"], parse(R"(["ok","bad\ufffd"])"));
}

// A is stored with the Row form, then B arrives in the case's form. Every field but id and source
// must then hold A's value if it is listed in kept, and B's otherwise. Snapshot and Garmin stamp
// their own source. Row keeps A's "strava-export" because B's "file" does not replace it.
TEST_F(ActivityStoreTest, EachFormKeepsAndOverwritesItsColumns) {
  // Every column differs between the stored row (A) and the arriving one (B).
  const Json a = parse(R"({"id":"x","start_local":"2026-01-05","sport_type":"Run","name":"A","distance_m":1,
    "moving_time_s":1,"elapsed_time_s":1,"elevation_gain_m":1,"avg_speed_mps":1,"max_speed_mps":1,"avg_cadence":1,
    "relative_effort":1,"calories":1,"is_commute":true,"is_trainer":false,"tags":["a"],"training_load":1,"avg_hr":1,
    "max_hr":1,"hr_zones_s":[1],"source":"strava-export"})");
  const Json b = parse(R"({"id":"x","start_local":"2026-01-06","sport_type":"Ride","name":"B","distance_m":2,
    "moving_time_s":2,"elapsed_time_s":2,"elevation_gain_m":2,"avg_speed_mps":2,"max_speed_mps":2,"avg_cadence":2,
    "relative_effort":2,"calories":2,"is_commute":false,"is_trainer":true,"tags":["b"],"training_load":2,"avg_hr":2,
    "max_hr":2,"hr_zones_s":[2],"source":"file"})");
  struct Case {
    const char* name;
    ActivityUpsertForm form;
    std::vector<std::string> kept;  // columns that keep A; all others take B
    const char* source;
  };
  const Case cases[] = {
      {"snapshot", ActivityUpsertForm::Snapshot, {"training_load", "avg_hr", "max_hr", "hr_zones_s"},
       "strava_mcp_snapshot"},
      {"garmin", ActivityUpsertForm::Garmin, {"relative_effort", "is_commute", "tags"}, "garmin"},
      {"row", ActivityUpsertForm::Row, {"training_load", "hr_zones_s"}, "strava-export"},
  };
  for (const Case& c : cases) {
    // Clearing the table gives each case a fresh A; otherwise it would start from the previous
    // case's merge.
    exec("DELETE FROM activity");
    upsert(*records::activityRowFromJson(a), ActivityUpsertForm::Row);
    upsert(*records::activityRowFromJson(b), c.form);
    Json stored = onlyActivity();
    // B sets every column, so walking B's keys covers the whole record. Only membership in kept
    // decides which side is expected.
    for (auto it = b.begin(); it != b.end(); ++it) {
      if (it.key() == "id" || it.key() == "source") continue;
      const bool kept = std::find(c.kept.begin(), c.kept.end(), it.key()) != c.kept.end();
      EXPECT_EQ(stored[it.key()], kept ? a[it.key()] : b[it.key()]) << c.name << ": " << it.key();
    }
    EXPECT_EQ(stored["source"], c.source) << c.name;
  }
}

// The Garmin row sets effort and tags of its own, yet effort 80, the commute flag and the
// "commute" tag all survive from the export. Load, heart rate, zones, distance, name and source
// take the Garmin values.
TEST_F(ActivityStoreTest, StravaExportThenGarminKeepsEffortCommuteAndTags) {
  ActivityRow strava = run("garmin:9", "2026-01-05 07:00:00", 10000);
  strava.relativeEffort = 80;
  strava.isCommute = true;
  strava.tags = std::vector<std::string>{"commute"};
  strava.source = "strava-export";
  strava.avgHr = 140;
  upsert(strava, ActivityUpsertForm::Row);

  ActivityRow garmin = run("garmin:9", "2026-01-05 07:00:01", 10050);
  garmin.name = "Garmin name";
  garmin.trainingLoad = 95;
  garmin.avgHr = 150;
  garmin.maxHr = 180;
  garmin.hrZonesS = std::vector<double>{10, 20, 30, 40, 50};
  garmin.relativeEffort = 1;  // the Garmin form never writes these three
  garmin.tags = std::vector<std::string>{"ignored"};
  upsert(garmin, ActivityUpsertForm::Garmin);

  Json a = onlyActivity();
  EXPECT_EQ(a["relative_effort"], 80.0);
  EXPECT_EQ(a["is_commute"], true);
  EXPECT_EQ(a["tags"], parse(R"(["commute"])"));
  EXPECT_EQ(a["training_load"], 95.0);
  EXPECT_EQ(a["avg_hr"], 150.0);
  EXPECT_EQ(a["max_hr"], 180.0);
  EXPECT_EQ(a["hr_zones_s"], parse("[10.0,20.0,30.0,40.0,50.0]"));
  EXPECT_EQ(a["source"], "garmin");
  EXPECT_EQ(a["distance_m"], 10050.0);
  EXPECT_EQ(a["name"], "Garmin name");
}

// In the reverse order, a Row-form "file" row over a Garmin row keeps source "garmin", load 95 and
// zones [10, 20]. Distance, both times, average HR and relative effort take the file's values.
TEST_F(ActivityStoreTest, GarminThenFileKeepsSourceLoadAndZones) {
  ActivityRow garmin = run("garmin:9", "2026-01-05 07:00:00", 10000);
  garmin.trainingLoad = 95;
  garmin.hrZonesS = std::vector<double>{10, 20};
  garmin.avgHr = 150;
  upsert(garmin, ActivityUpsertForm::Garmin);

  ActivityRow file = run("garmin:9", "2026-01-05 07:00:00", 10123);
  file.movingTimeS = 3100;
  file.elapsedTimeS = 3200;
  file.source = "file";
  file.trainingLoad = 1;
  file.hrZonesS = std::vector<double>{99};
  file.avgHr = 151;
  file.relativeEffort = 42;
  upsert(file, ActivityUpsertForm::Row);

  Json a = onlyActivity();
  EXPECT_EQ(a["source"], "garmin");
  EXPECT_EQ(a["training_load"], 95.0);
  EXPECT_EQ(a["hr_zones_s"], parse("[10.0,20.0]"));
  EXPECT_EQ(a["distance_m"], 10123.0);
  EXPECT_EQ(a["moving_time_s"], 3100.0);
  EXPECT_EQ(a["elapsed_time_s"], 3200.0);
  EXPECT_EQ(a["avg_hr"], 151.0);
  EXPECT_EQ(a["relative_effort"], 42.0);
}

// imported_at is first set by SQL to an old fixed stamp, so the final check proves the Snapshot
// upsert rewrote it. The snapshot leaves isCommute unset, and it still overwrites the stored true
// with false. Load and average HR stay as the Garmin row had them.
TEST_F(ActivityStoreTest, SnapshotOverwritesAllButHeartRateAndStampsUpdates) {
  ActivityRow garmin = run("strava:5", "2026-01-05", 10000);
  garmin.trainingLoad = 95;
  garmin.avgHr = 150;
  garmin.isCommute = true;
  upsert(garmin, ActivityUpsertForm::Garmin);
  exec("UPDATE activity SET imported_at = '2000-01-01 00:00:00'");

  ActivityRow snapshot = run("strava:5", "2026-01-06", 9000);
  snapshot.tags = std::vector<std::string>{"snap"};
  snapshot.relativeEffort = 7;
  upsert(snapshot, ActivityUpsertForm::Snapshot);

  Json a = onlyActivity();
  EXPECT_EQ(a["source"], "strava_mcp_snapshot");
  EXPECT_EQ(a["start_local"], "2026-01-06");
  EXPECT_EQ(a["is_commute"], false);
  EXPECT_EQ(a["tags"], parse(R"(["snap"])"));
  EXPECT_EQ(a["relative_effort"], 7.0);
  EXPECT_EQ(a["training_load"], 95.0);
  EXPECT_EQ(a["avg_hr"], 150.0);
  // The stamp is read straight from the table because list_activities has no imported_at key, as
  // the first test's dump shows.
  auto stamp = withDb([](Database& db) {
    auto stmt = db.prepare("SELECT imported_at FROM activity");
    EXPECT_TRUE(stmt->step().value_or(false));
    return stmt->columnText(0).value_or("");
  });
  EXPECT_NE(stamp, "2000-01-01 00:00:00");
}

// Each write merges field by field. A field the new day leaves unset keeps its stored value, and a
// set field replaces it. So sleepS is 27000, stays 27000 after the nullopt write, and becomes
// 25000 after the third write. Health rows use camelCase keys, unlike activities.
TEST_F(ActivityStoreTest, HealthMergeNeverErasesAValue) {
  auto write = [&](const HealthDay& day) {
    auto status = withDb([&](Database& db) { return upsertHealthDay(db, day); });
    ASSERT_TRUE(status.has_value()) << status.error();
  };
  write(HealthDay{.date = "2026-01-05", .restingHr = 48, .hrvStatus = "BALANCED", .sleepS = 27000});
  write(HealthDay{.date = "2026-01-05", .sleepS = std::nullopt, .sleepScore = 81});
  write(HealthDay{.date = "2026-01-05", .sleepS = 25000});
  write(HealthDay{.date = "2026-01-07", .stressAvg = 30});
  write(HealthDay{.date = "2026-01-03", .bodyBatteryMax = 90});

  // from 2026-01-04 leaves out 01-03 and lists the rest in date order. A later from gives an empty
  // array, and an empty from lists all three days.
  EXPECT_EQ(ok("list_health", {{"from", "2026-01-04"}}).dump(),
            R"([{"date":"2026-01-05","restingHr":48.0,"hrvNight":null,"hrvWeekly":null,"hrvStatus":"BALANCED",)"
            R"("hrvLow":null,"hrvHigh":null,"sleepS":25000.0,"sleepScore":81.0,"bodyBatteryMax":null,)"
            R"("bodyBatteryMin":null,"stressAvg":null},)"
            R"({"date":"2026-01-07","restingHr":null,"hrvNight":null,"hrvWeekly":null,"hrvStatus":null,)"
            R"("hrvLow":null,"hrvHigh":null,"sleepS":null,"sleepScore":null,"bodyBatteryMax":null,)"
            R"("bodyBatteryMin":null,"stressAvg":30.0}])");
  EXPECT_EQ(ok("list_health", {{"from", "2026-01-08"}}), Json::array());
  EXPECT_EQ(ok("list_health", {{"from", ""}}).size(), 3u);
  EXPECT_EQ(refused("list_health", Json::object()), "command list_health missing required key from");
}

// Each refused text fails to be exactly one JSON document: truncated, empty, single quotes, a
// trailing comma, two documents, or a NUL followed by more bytes. Every error starts with the
// fixed prefix and adds the parser's detail after it. Refused saves store nothing.
TEST_F(ActivityStoreTest, MetricsAreCheckedStoredAndOverwritten) {
  EXPECT_EQ(ok("list_activity_metrics"), Json::array());
  // The explicit length of 10 keeps the NUL and "garbage" in the string; built from the literal
  // alone, the string would stop at "{}".
  const std::string refusedDocs[] = {R"({"pace": 300, "splits": [1, 2)", "", "{'a':1}", "[1,]", "{} {}",
                                     std::string("{}\0garbage", 10)};
  for (const std::string& doc : refusedDocs) {
    std::string error = refused("save_activity_metrics", {{"activityId", "garmin:1"}, {"version", 3}, {"json", doc}});
    EXPECT_EQ(error.rfind("metrics are not JSON: ", 0), 0u) << doc << " -> " << error;
    EXPECT_GT(error.size(), std::string("metrics are not JSON: ").size());
  }
  EXPECT_EQ(ok("list_activity_metrics"), Json::array());

  // activityId need not name a stored activity. A second save for garmin:1 replaces both version
  // and json, so two entries remain. List order is not assumed, hence the lookup by id. json comes
  // back as the original text, not parsed.
  ok("save_activity_metrics", {{"activityId", "garmin:1"}, {"version", 3}, {"json", R"({"pace":300})"}});
  ok("save_activity_metrics", {{"activityId", "no-such-activity"}, {"version", 1}, {"json", "[]"}});
  ok("save_activity_metrics", {{"activityId", "garmin:1"}, {"version", 4}, {"json", R"({"pace":290})"}});
  Json list = ok("list_activity_metrics");
  ASSERT_EQ(list.size(), 2u);
  Json byId = Json::object();
  for (const Json& env : list) byId[env["activityId"].get<std::string>()] = env;
  EXPECT_EQ(byId["garmin:1"].dump(), R"({"activityId":"garmin:1","version":4,"json":"{\"pace\":290}"})");

  // version must be a whole number, so 1.5 is refused with a type message. A missing version gets
  // the boundary text.
  EXPECT_EQ(refused("save_activity_metrics", {{"activityId", "a"}, {"version", 1.5}, {"json", "{}"}}),
            "invalid args `version` for command `save_activity_metrics`: expected an integer, found the number 1.5");
  EXPECT_EQ(refused("save_activity_metrics", {{"activityId", "a"}, {"json", "{}"}}),
            "command save_activity_metrics missing required key version");
}

}  // namespace
}  // namespace tarvolen::host::testing
