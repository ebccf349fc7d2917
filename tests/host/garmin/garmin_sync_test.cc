// garmin_sync against the mock: windows, paging, mapping, the commute rule,
// the twin merge, health days, the settings it writes, and its failures.
#include "host/garmin/garmin_sync.h"

#include <gtest/gtest.h>

#include "tests/host/garmin/garmin_fixture.h"

namespace tarvolen::host::testing {
namespace {

// Every sync() call uses this day unless given another, so the windows in the first test count
// back from it: 2024-03-09 to 2026-03-10 is 732 days, counting both ends.
constexpr const char* kToday = "2026-03-10";  // a Tuesday

// Builds one list item with a fixed name "Morning"; the distance key is left out entirely when no
// distance is given, which the commute test uses.
Json activity(Json id, const char* start, const char* typeKey, std::optional<double> distance = std::nullopt) {
  Json item = {{"activityId", std::move(id)},
               {"startTimeLocal", start},
               {"activityName", "Morning"},
               {"activityType", {{"typeKey", typeKey}}}};
  if (distance) item["distance"] = *distance;
  return item;
}

// Each test starts with the test key already stored, so any sync gets past the key check and the
// token exchange.
class GarminSyncTest : public GarminTest {
 protected:
  void SetUp() override {
    GarminTest::SetUp();
    storeKey();
  }

  // Serves `items` as the activity list, 100 per page.
  void serveActivities(std::vector<Json> items) {
    // The items are moved into the handler, which answers a page for each list request for as long
    // as the route stays in place.
    mock_.route(std::string(kListPath), [items = std::move(items)](const RecordedRequest& r) {
      const std::size_t start = std::stoul(r.param("start"));
      Json page = Json::array();
      // With 100 items, start=100 yields an empty array, which is what ends the paging in the
      // exactly-one-hundred test.
      for (std::size_t i = start; i < items.size() && i < start + 100; ++i) page.push_back(items[i]);
      return MockReply{200, page.dump()};
    });
  }

  // Goes through ok(), so a refused sync becomes a test failure and the report is null JSON.
  Json sync(bool full = false, const char* today = kToday) {
    return ok("garmin_sync", {{"full", full}, {"today", today}});
  }

  // Reads through scalar(), so an unset key comes back as "no row", not as an empty string.
  std::string setting(const char* key) {
    return scalar(std::string("SELECT value FROM setting WHERE key = '") + key + "'");
  }
  std::string row(const std::string& id, const char* columns) {
    return scalar(std::string("SELECT ") + columns + " FROM activity WHERE id = '" + id + "'");
  }
};

TEST_F(GarminSyncTest, FirstAndSecondSyncAskForTheirWindows) {
  const Json first = sync();
  EXPECT_EQ(first.dump(),
            R"({"fetched":0,"inserted":0,"updated":0,"stravaMerged":0,"totalInDb":0,"newest":null,)"
            R"("healthDays":0,"healthError":null})");
  // With no route set, the list answers nothing usable, yet exactly one list request is made and
  // the report counts zero.
  auto lists = mock_.requestsTo(kListPath);
  ASSERT_EQ(lists.size(), 1u);
  EXPECT_EQ(lists[0].authorization, "Bearer " + std::string(kMockToken));
  EXPECT_EQ(lists[0].param("start"), "0");
  EXPECT_EQ(lists[0].param("limit"), "100");
  EXPECT_EQ(lists[0].param("startDate"), "2024-03-09");
  EXPECT_EQ(lists[0].param("endDate"), "2026-03-10");
  // 732 days of health: 3 HRV, 9 daily-summary and 25 sleep windows.
  auto hrv = mock_.requestsTo(kHrvPrefix);
  ASSERT_EQ(hrv.size(), 3u);
  EXPECT_EQ(hrv[0].path, "/hrv-service/hrv/daily/2024-03-09/2025-03-03");
  EXPECT_EQ(hrv[2].path, "/hrv-service/hrv/daily/2026-02-27/2026-03-10");
  auto daily = mock_.requestsTo(kDailyPath);
  ASSERT_EQ(daily.size(), 9u);
  EXPECT_EQ(daily[0].param("startDate") + " " + daily[0].param("endDate"), "2024-03-09 2024-06-06");
  EXPECT_EQ(daily[8].param("endDate"), "2026-03-10");
  auto sleep = mock_.requestsTo(kSleepPath);
  ASSERT_EQ(sleep.size(), 25u);
  EXPECT_EQ(sleep[24].param("startDate") + " " + sleep[24].param("endDate"), "2026-02-27 2026-03-10");
  // The order of the sources: all HRV, then daily summaries, then sleep.
  const auto all = mock_.requests();
  // The last 25 requests are the sleep windows, so the one just before them must be the final
  // daily-summary request; this pins daily before sleep.
  EXPECT_EQ(all[all.size() - 26].path, std::string(kDailyPath));
  EXPECT_EQ(setting("garmin_last_sync"), "2026-03-10");
  EXPECT_EQ(setting("garmin_health_since"), "2024-03-09");
  // Only a full sync writes garmin_full_sync.
  EXPECT_EQ(setting("garmin_full_sync"), "no row");

  // The next day's list and HRV windows start at 2026-02-25, fourteen days before 2026-03-11, and
  // no longer two years back.
  sync(false, "2026-03-11");
  lists = mock_.requestsTo(kListPath);
  ASSERT_EQ(lists.size(), 2u);
  EXPECT_EQ(lists[1].param("startDate"), "2026-02-25");
  EXPECT_EQ(lists[1].param("endDate"), "2026-03-11");
  hrv = mock_.requestsTo(kHrvPrefix);
  ASSERT_EQ(hrv.size(), 4u);
  EXPECT_EQ(hrv[3].path, "/hrv-service/hrv/daily/2026-02-25/2026-03-11");
  // garmin_health_since still holds the first sync's start, because the short window starts later.
  EXPECT_EQ(setting("garmin_health_since"), "2024-03-09");
}

TEST_F(GarminSyncTest, AFullSyncAsksForTheWholeHistoryAndMarksBothDates) {
  exec("INSERT INTO setting (key, value) VALUES ('garmin_last_sync', '2026-03-01'), "
       "('garmin_health_since', '2024-03-01')");
  sync(true);
  const auto lists = mock_.requestsTo(kListPath);
  ASSERT_EQ(lists.size(), 1u);
  EXPECT_EQ(lists[0].param("startDate"), "<none>");
  EXPECT_EQ(lists[0].param("endDate"), "<none>");
  EXPECT_EQ(setting("garmin_last_sync"), "2026-03-10");
  EXPECT_EQ(setting("garmin_full_sync"), "2026-03-10");
  // A full sync fetches two years of health again.
  EXPECT_EQ(mock_.requestsTo(kHrvPrefix).size(), 3u);
  // The stored 2024-03-01 is earlier than the 2024-03-09 this fetch starts from, and it is kept.
  EXPECT_EQ(setting("garmin_health_since"), "2024-03-01");
}

// A full page of 100 cannot show that the list has ended, so a second request with start=100 must
// follow; it comes back empty.
TEST_F(GarminSyncTest, ExactlyOneHundredActivitiesNeedASecondEmptyPage) {
  std::vector<Json> items;
  for (int i = 0; i < 100; ++i) items.push_back(activity(1000 + i, "2026-03-01 08:00:00", "running", 5000));
  serveActivities(items);
  const Json report = sync();
  const auto lists = mock_.requestsTo(kListPath);
  ASSERT_EQ(lists.size(), 2u);
  EXPECT_EQ(lists[1].param("start"), "100");
  EXPECT_EQ(report["fetched"], 100);
  EXPECT_EQ(report["inserted"], 100);
  EXPECT_EQ(report["totalInDb"], 100);
}

TEST_F(GarminSyncTest, AFailedOrMalformedListFailsTheSyncAndWritesNothing) {
  struct Case {
    MockReply reply;
    std::string error;
  };
  const std::string path = std::string(kListPath);
  // The cases are a failing status, an object where an array is expected, and JSON cut off
  // mid-item; the last message goes on with parser detail after ": ", hence the prefix check.
  const Case cases[] = {
      {{503, "{}"}, "Garmin answered HTTP 503 Service Unavailable for " + path},
      {{200, R"({"activities":[]})"}, "Unexpected activity list from Garmin"},
      {{200, R"([{"activityId":1,"startTimeLocal":"2026-03-01 08:00:00"},{"activ)"},
       "Unreadable answer from Garmin for " + path + ": "},
  };
  for (const Case& c : cases) {
    // Each loop pass replaces the list route; the handler captures the current case by reference.
    mock_.route(path, [&](const RecordedRequest&) { return c.reply; });
    const std::string error = refused("garmin_sync", {{"full", false}, {"today", kToday}});
    EXPECT_TRUE(error.starts_with(c.error)) << error;
    // After every failure neither the last-sync setting nor any activity row may exist.
    EXPECT_EQ(setting("garmin_last_sync"), "no row");
    EXPECT_EQ(scalar("SELECT count(*) FROM activity"), "0");
  }
}

TEST_F(GarminSyncTest, ASecondPageFailureDropsTheFirstPage) {
  mock_.route(std::string(kListPath), [](const RecordedRequest& r) {
    if (r.param("start") == "0") {
      Json page = Json::array();
      for (int i = 0; i < 100; ++i) page.push_back(activity(i + 1, "2026-03-01 08:00:00", "running"));
      return MockReply{200, page.dump()};
    }
    return MockReply{200, "[", "application/json", 5000};  // cut off mid-answer
  });
  const std::string error = refused("garmin_sync", {{"full", false}, {"today", kToday}});
  // A broken second page is reported as a transport error. The 100 items of page one must not be
  // written either, so activities are only stored once every page has arrived.
  EXPECT_TRUE(error.starts_with("Could not reach Garmin: ")) << error;
  EXPECT_EQ(scalar("SELECT count(*) FROM activity"), "0");
}

TEST_F(GarminSyncTest, MapsGarminActivitiesToRows) {
  // Expected mapping: treadmill_running becomes Run with is_trainer true, elapsedDuration (2600)
  // wins over duration (2500), running cadence (172) wins over biking cadence (90), and the zones
  // fill a five-slot array with 0.0 where a zone is absent.
  Json full = activity(11, "2026-03-04 07:15:00", "treadmill_running", 8000.5);
  full.update({{"movingDuration", 2400}, {"duration", 2500}, {"elapsedDuration", 2600}, {"elevationGain", 12},
               {"averageSpeed", 3.33}, {"maxSpeed", 4.1}, {"averageRunningCadenceInStepsPerMinute", 172},
               {"averageBikingCadenceInRevPerMinute", 90}, {"calories", 512}, {"activityTrainingLoad", 88.5},
               {"averageHR", 151}, {"maxHR", 175}, {"hrTimeInZone_1", 60}, {"hrTimeInZone_3", 1200.5}});
  // A negative id is kept as "garmin:-12" and a 'T' start is accepted. A missing name becomes
  // "Activity", and the non-numeric movingDuration falls back to duration 3600 for both moving and
  // elapsed time. Keys for load, heart rate and zones then do not appear at all in the listed row.
  Json fallbacks = activity(-12, "2026-03-05T18:00:00", "indoor_cycling");
  fallbacks.erase("activityName");
  fallbacks.update({{"duration", 3600}, {"movingDuration", "n/a"}, {"averageBikingCadenceInRevPerMinute", 85}});
  // A text id is kept, an unknown typeKey passes through as the sport type, and an empty name
  // stays empty.
  Json unknown = activity("abc-13", "2026-03-06 09:00:00", "paragliding");
  unknown["activityName"] = "";
  Json nullStart = activity(17, "2026-03-09 10:00:00", "running");
  nullStart["startTimeLocal"] = nullptr;
  // With no activityType the sport becomes "other", and a non-text name becomes "Activity".
  Json noType = {{"activityId", 14}, {"startTimeLocal", "2026-03-07 10:00:00"}, {"activityName", 7}};
  // Eight items are fetched, but the fractional id, the item with no start, the null start and the
  // bare number 42 are dropped. That leaves 4 inserted, and newest is the latest start among them,
  // noType's.
  serveActivities({full, fallbacks, unknown, noType, activity(15.5, "2026-03-08 10:00:00", "running"),
                   {{"activityId", 16}, {"activityType", {{"typeKey", "running"}}}},
                   nullStart, 42});

  const Json report = sync();
  EXPECT_EQ(report["fetched"], 8);
  EXPECT_EQ(report["inserted"], 4);
  EXPECT_EQ(report["newest"], "2026-03-07T10:00:00");

  // The four rows come back in start order, 03-04 through 03-07.
  const Json rows = ok("list_activities");
  ASSERT_EQ(rows.size(), 4u);
  EXPECT_EQ(rows[0].dump(),
            R"({"id":"garmin:11","start_local":"2026-03-04T07:15:00","sport_type":"Run","name":"Morning",)"
            R"("distance_m":8000.5,"moving_time_s":2400.0,"elapsed_time_s":2600.0,"elevation_gain_m":12.0,)"
            R"("avg_speed_mps":3.33,"max_speed_mps":4.1,"avg_cadence":172.0,"relative_effort":null,)"
            R"("calories":512.0,"is_commute":false,"is_trainer":true,"tags":null,"training_load":88.5,)"
            R"("avg_hr":151.0,"max_hr":175.0,"hr_zones_s":[60.0,0.0,1200.5,0.0,0.0],"source":"garmin"})");
  EXPECT_EQ(rows[1].dump(),
            R"({"id":"garmin:-12","start_local":"2026-03-05T18:00:00","sport_type":"VirtualRide","name":"Activity",)"
            R"("distance_m":null,"moving_time_s":3600.0,"elapsed_time_s":3600.0,"elevation_gain_m":null,)"
            R"("avg_speed_mps":null,"max_speed_mps":null,"avg_cadence":85.0,"relative_effort":null,)"
            R"("calories":null,"is_commute":false,"is_trainer":true,"tags":null,"source":"garmin"})");
  EXPECT_EQ(rows[2]["id"], "garmin:abc-13");
  EXPECT_EQ(rows[2]["sport_type"], "paragliding");
  EXPECT_EQ(rows[2]["name"], "");
  EXPECT_EQ(rows[2]["is_trainer"], false);
  EXPECT_EQ(rows[3]["sport_type"], "other");
  EXPECT_EQ(rows[3]["name"], "Activity");
}

TEST_F(GarminSyncTest, NewRidesGetTheCommuteFlagOnceAndResyncsKeepIt) {
  struct Case {
    std::int64_t id;
    const char* start;
    const char* typeKey;
    std::optional<double> distance;
    const char* commute;
  };
  // Expected rule: a ride type (cycling, road_biking, gravel_cycling, but not mountain_biking) on
  // Monday to Friday with a distance present and at most 16500 m. A distance of 0 counts, and an
  // impossible date is still stored, flagged 0.
  const Case cases[] = {
      {1, "2026-03-04 07:30:00", "cycling", 16500, "1"},        // Wednesday, at the limit
      {2, "2026-03-07 07:30:00", "road_biking", 16500, "0"},    // Saturday
      {3, "2026-03-04 07:30:00", "cycling", 16501, "0"},        // too long
      {4, "2026-03-04 07:30:00", "cycling", std::nullopt, "0"}, // no distance
      {5, "2026-03-02 07:30:00", "mountain_biking", 5000, "0"}, // not a Ride
      {6, "2026-03-06 17:30:00", "gravel_cycling", 0, "1"},     // Friday
      {7, "2026-03-08 17:30:00", "cycling", 100, "0"},          // Sunday
      {8, "2026-02-30 17:30:00", "cycling", 100, "0"},          // no such date
  };
  std::vector<Json> items;
  for (const Case& c : cases) items.push_back(activity(c.id, c.start, c.typeKey, c.distance));
  serveActivities(items);
  sync();
  for (const Case& c : cases) EXPECT_EQ(row("garmin:" + std::to_string(c.id), "is_commute"), c.commute) << c.id;

  // A user's choice survives every later sync, either way.
  exec("UPDATE activity SET is_commute = 0 WHERE id = 'garmin:1'; UPDATE activity SET is_commute = 1 WHERE id = 'garmin:2'");
  // All 8 rows are updated, yet the two flags flipped by hand just above stay as the user set
  // them.
  const Json again = sync();
  EXPECT_EQ(again["inserted"], 0);
  EXPECT_EQ(again["updated"], 8);
  EXPECT_EQ(row("garmin:1", "is_commute"), "0");
  EXPECT_EQ(row("garmin:2", "is_commute"), "1");
}

TEST_F(GarminSyncTest, TwinsWithinTenMinutesAreMergedIntoTheGarminRow) {
  exec(R"sql(
    INSERT INTO activity (id, start_local, sport_type, name, relative_effort, is_commute, tags_json, source) VALUES
      ('strava:near', '2026-03-04T08:09:00', 'Run', 'Near', 41, 1, '["race"]', 'strava-export'),
      ('strava:far', '2026-03-05T08:11:00', 'Run', 'Far', 50, 0, NULL, 'strava-export'),
      ('strava:first', '2026-03-06T08:01:00', 'Run', 'First', 30, NULL, NULL, 'strava-export'),
      ('file:second', '2026-03-06T08:02:00', 'Run', 'Second', 31, NULL, NULL, 'file'),
      ('strava:undated', 'someday', 'Run', 'Undated', 5, 0, NULL, 'strava-export');
  )sql");
  // Expected merges: 'near' (9 min from garmin:1) merges and 'far' (11 min) does not. Of 'first'
  // and 'second' (1 and 2 min from garmin:3) only 'first' merges, and 'undated' has no time to
  // compare. Total: 5 + 3 − 2 = 6.
  serveActivities({activity(1, "2026-03-04 08:00:00", "running"), activity(2, "2026-03-05 08:00:00", "running"),
                   activity(3, "2026-03-06 08:00:00", "running")});
  const Json report = sync();
  EXPECT_EQ(report["stravaMerged"], 2);
  EXPECT_EQ(report["totalInDb"], 6);
  EXPECT_EQ(scalar("SELECT group_concat(id, ',') FROM (SELECT id FROM activity ORDER BY id)"),
            "file:second,garmin:1,garmin:2,garmin:3,strava:far,strava:undated");
  // The twin's effort, commute flag and tags are carried over; the effort comes back as the real
  // 41.0.
  EXPECT_EQ(row("garmin:1", "relative_effort || '|' || is_commute || '|' || tags_json"), "41.0|1|[\"race\"]");
  EXPECT_EQ(row("garmin:3", "relative_effort"), "30.0");

  // Later syncs keep what the merge brought. The row that lost the claim
  // finds its twin free now; the Garmin row keeps its own effort.
  const Json again = sync();
  EXPECT_EQ(again["stravaMerged"], 1);
  EXPECT_EQ(row("file:second", "id"), "no row");
  EXPECT_EQ(row("garmin:3", "relative_effort"), "30.0");
  EXPECT_EQ(row("garmin:1", "relative_effort || '|' || is_commute || '|' || tags_json"), "41.0|1|[\"race\"]");
}

TEST_F(GarminSyncTest, HealthDaysAreBuiltFromTheThreeSourcesAndNeverLoseAValue) {
  auto serveHealth = [&](Json stress) {
    // Only the window ending on kToday has data; its second summary has no calendarDate and must
    // not produce a day.
    mock_.route(std::string(kHrvPrefix), [](const RecordedRequest& r) {
      if (!r.path.ends_with("2026-03-10")) return MockReply{200, R"({"hrvSummaries":[]})"};
      return MockReply{200, R"({"hrvSummaries":[{"calendarDate":"2026-03-09","lastNightAvg":48,"weeklyAvg":51,)"
                            R"("status":"BALANCED","baseline":{"balancedLow":45,"balancedUpper":58}},)"
                            R"({"lastNightAvg":99}]})"};
    });
    mock_.route(std::string(kDailyPath), [stress](const RecordedRequest& r) {
      if (r.param("endDate") != "2026-03-10") return MockReply{200, R"({"data":[]})"};
      Json item = {{"calendarDate", "2026-03-09"},
                   {"heartRate", {{"restingValue", 44}}},
                   {"bodyBattery", {{"maxValue", 90}, {"minValue", 20}}}};
      // A null stress leaves the stress key out of the item entirely, unlike -1, which is sent as
      // a value.
      if (!stress.is_null()) item["stress"] = {{"avgLevel", stress}};
      return MockReply{200, Json({{"data", {item}}}).dump()};
    });
    mock_.route(std::string(kSleepPath), [](const RecordedRequest& r) {
      if (r.param("endDate") != "2026-03-10") return MockReply{200, "[]"};
      // A zero sleepTimeSeconds still makes 2026-03-10 a day, with sleepS null, so healthDays is
      // 2.
      return MockReply{200, R"([{"calendarDate":"2026-03-09","sleepTimeSeconds":27000,)"
                            R"("sleepScores":{"overall":{"value":82}}},{"calendarDate":"2026-03-10","sleepTimeSeconds":0}])"};
    });
  };
  // Expected: a stress average of -1 is stored as null.
  serveHealth(-1);
  EXPECT_EQ(sync()["healthDays"], 2);
  const Json days = ok("list_health", {{"from", "2026-03-01"}});
  EXPECT_EQ(days.dump(),
            R"([{"date":"2026-03-09","restingHr":44.0,"hrvNight":48.0,"hrvWeekly":51.0,"hrvStatus":"BALANCED",)"
            R"("hrvLow":45.0,"hrvHigh":58.0,"sleepS":27000.0,"sleepScore":82.0,"bodyBatteryMax":90.0,)"
            R"("bodyBatteryMin":20.0,"stressAvg":null},)"
            R"({"date":"2026-03-10","restingHr":null,"hrvNight":null,"hrvWeekly":null,"hrvStatus":null,)"
            R"("hrvLow":null,"hrvHigh":null,"sleepS":null,"sleepScore":null,"bodyBatteryMax":null,)"
            R"("bodyBatteryMin":null,"stressAvg":null}])");

  serveHealth(31);
  sync();
  EXPECT_EQ(scalar("SELECT stress_avg FROM daily_health WHERE date = '2026-03-09'"), "31.0");
  // A later answer without stress must keep the stored 31 and the resting heart rate.
  serveHealth(nullptr);
  sync();
  EXPECT_EQ(scalar("SELECT stress_avg || '|' || resting_hr FROM daily_health WHERE date = '2026-03-09'"), "31.0|44.0");
}

TEST_F(GarminSyncTest, AHealthFailureStillSucceedsWithTheErrorInTheReport) {
  serveActivities({activity(1, "2026-03-04 08:00:00", "running")});
  // Only sleep fails; the activity part of the sync still completes.
  mock_.route(std::string(kSleepPath), [](const RecordedRequest&) { return MockReply{500, "{}"}; });
  const Json report = sync();
  EXPECT_EQ(report["inserted"], 1);
  EXPECT_EQ(report["healthDays"], 0);
  EXPECT_EQ(report["healthError"],
            "Garmin answered HTTP 500 Internal Server Error for /sleep-service/sleep/dailySleepSummariesByDate");
  // The activities and last-sync date are kept, while garmin_health_since stays unset and no
  // daily_health row is written, although HRV and daily requests were served.
  EXPECT_EQ(setting("garmin_last_sync"), "2026-03-10");
  EXPECT_EQ(setting("garmin_health_since"), "no row");
  EXPECT_EQ(scalar("SELECT count(*) FROM daily_health"), "0");
}

TEST_F(GarminSyncTest, RefusesWithoutAKeyOrWithAnInvalidDayOrARefusedKey) {
  // A bad day is refused with the date in the message, and nothing is recorded in the settings.
  EXPECT_EQ(refused("garmin_sync", {{"full", false}, {"today", "2026-02-30"}}), "invalid date '2026-02-30'");
  EXPECT_EQ(refused("garmin_sync", {{"full", true}, {"today", "today"}}), "invalid date 'today'");
  EXPECT_EQ(setting("garmin_last_sync"), "no row");
  EXPECT_EQ(refused("garmin_sync", {{"full", false}}), "command garmin_sync missing required key today");

  // The token exchange now answers 401, so the stored key is refused at sync time; once the key is
  // cleared the message changes.
  mock_.route(std::string(kTokenPath), [](const RecordedRequest&) { return MockReply{401, ""}; });
  EXPECT_TRUE(refused("garmin_sync", {{"full", false}, {"today", kToday}}).starts_with("Garmin refused the key"));
  ok("garmin_clear_key");
  EXPECT_EQ(refused("garmin_sync", {{"full", false}, {"today", kToday}}), "No Garmin key yet: add it in Settings.");
}

TEST_F(GarminSyncTest, ABusyGarminLockRefusesASecondSyncAndAFetch) {
  // Holding the Garmin lock from the test makes every command that needs it see a sync in
  // progress.
  auto held = state_->garmin.tryLock();
  ASSERT_TRUE(held.has_value());
  EXPECT_EQ(refused("garmin_sync", {{"full", false}, {"today", kToday}}), "A Garmin sync is already running.");
  EXPECT_EQ(refused("garmin_fetch_files", {{"today", kToday}, {"max", 25}}), "A Garmin sync is already running.");
  // The single token request is the one storeKey made, so both refusals happen before Garmin is
  // contacted.
  EXPECT_TRUE(mock_.requestsTo(kTokenPath).size() == 1u);  // only the key check of SetUp
}

TEST_F(GarminSyncTest, TheDatabaseStaysFreeWhileGarminIsAsked) {
  std::vector<bool> databaseFree;
  std::mutex seen;
  // Each probe tries the database lock from inside the mock's handler and records whether it was
  // free while Garmin was being asked.
  auto probe = [&](MockReply reply) {
    return [&, reply](const RecordedRequest&) {
      auto db = state_->db.tryLock();
      // Serialises pushes from handler calls into the shared vector.
      std::lock_guard lock(seen);
      databaseFree.push_back(db.has_value());
      return reply;
    };
  };
  mock_.route(std::string(kListPath), probe({200, "[]"}));
  mock_.route(std::string(kSleepPath), probe({200, "[]"}));
  sync();
  // Only the list (1 request) and sleep (25 windows) routes are probed, hence 26 entries.
  ASSERT_EQ(databaseFree.size(), 26u);
  for (bool free : databaseFree) EXPECT_TRUE(free);
}

}  // namespace
}  // namespace tarvolen::host::testing
