// garmin_files_status, garmin_fetch_files, read_activity_file and
// list_activity_file_ids against the mock and a real store folder.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "host/files/activity_file_store.h"
#include "tests/host/files/zip_fixture.h"
#include "tests/host/garmin/garmin_fixture.h"

namespace tarvolen::host::testing {
namespace {

// A fixed today keeps the day-window arithmetic of the candidate test the same on every run.
constexpr const char* kToday = "2026-03-10";

// Fixture helpers that add Garmin activities, script the download answers and look into the store
// folder that fetches write to.
class FetchFilesTest : public GarminTest {
 protected:
  std::filesystem::path store() const { return dir_ / "activity-files"; }

  void addGarmin(const std::string& number, const char* start, const char* sport = "Run",
                 const char* movingTime = "3600") {
    // movingTime is spliced in unquoted, so passing "NULL" stores an SQL null; the id is always
    // "garmin:" plus the number.
    exec("INSERT INTO activity (id, start_local, sport_type, name, moving_time_s, source) VALUES ('garmin:" + number +
         "', '" + start + "', '" + sport + "', 'x', " + movingTime + ", 'garmin')");
  }

  // Answers downloads from a table of activity number to reply.
  void serveFiles(std::map<std::string, MockReply> replies) {
    // The table is moved into the handler; any number not in it gets a 404, which the fetch treats
    // as unavailable.
    mock_.route(std::string(kDownloadPrefix), [replies = std::move(replies)](const RecordedRequest& r) {
      auto found = replies.find(r.path.substr(kDownloadPrefix.size()));
      return found == replies.end() ? MockReply{404, ""} : found->second;
    });
  }

  Json fetch(std::uint32_t max = 25) { return ok("garmin_fetch_files", {{"today", kToday}, {"max", max}}); }
  Json status() { return ok("garmin_files_status", {{"today", kToday}}); }

  // A file that cannot be opened reads as "<missing>", so an absent file differs from an empty one
  // such as a .unavailable marker.
  std::string stored(const std::string& name) {
    std::ifstream in(store() / name, std::ios::binary);
    if (!in) return "<missing>";
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
  }
  // Numbers come in request order, gathered over every fetch since the mock started, so a second
  // fetch appends to the first.
  std::vector<std::string> downloadsAsked() {
    std::vector<std::string> numbers;
    for (const auto& r : mock_.requestsTo(kDownloadPrefix)) numbers.push_back(r.path.substr(kDownloadPrefix.size()));
    return numbers;
  }
  // The error_code overload yields no entries when the store folder is absent instead of throwing;
  // sorting makes the listing comparable.
  std::vector<std::string> storeEntries() {
    std::vector<std::string> names;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(store(), error)) {
      names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
  }
};

TEST_F(FetchFilesTest, CandidatesAreRecentGarminRunsAndRidesNewestFirst) {
  storeKey();
  addGarmin("1", "2026-03-01T08:00:00");
  addGarmin("2", "2026-03-05T08:00:00", "VirtualRide");
  addGarmin("3", "2024-03-09T00:00:00", "TrailRun");         // exactly 731 days back
  addGarmin("4", "2024-03-08T23:59:59");                     // older
  addGarmin("5", "2026-03-02T08:00:00", "Swim");             // not a run or ride
  addGarmin("6", "2026-03-03T08:00:00", "Ride", "57601");    // over 16 hours
  addGarmin("7", "2026-03-04T08:00:00", "MountainBikeRide", "NULL");
  addGarmin("8", "2026-03-04T09:00:00", "Ride", "57600");
  exec("INSERT INTO activity (id, start_local, sport_type, name, source) VALUES "
       "('strava:9', '2026-03-06', 'Run', 'x', 'strava-export')");

  // Total 5 counts 1, 2, 3, 7 and 8. Activity 4 starts one second before the window, 5 is a swim,
  // 6 runs 57,601 s against a 57,600 s (16 h) limit, and strava:9 is not a Garmin activity.
  // Activity 7, with no moving time, and 8, at exactly 57,600 s, stay in.
  EXPECT_EQ(status().dump(), R"({"have":0,"total":5,"unavailable":0})");
  fetch();
  // Newest first: 2 (03-05), 8 (03-04 09:00), 7 (03-04 08:00), 1 (03-01), then 3 (2024).
  EXPECT_EQ(downloadsAsked(), (std::vector<std::string>{"2", "8", "7", "1", "3"}));
}

TEST_F(FetchFilesTest, StoresFitDownloadsAndTheFitEntryOfAZip) {
  storeKey();
  addGarmin("10", "2026-03-01T08:00:00");
  addGarmin("11", "2026-03-02T08:00:00");
  addGarmin("12", "2026-03-03T08:00:00");
  addGarmin("13", "2026-03-04T08:00:00");
  addGarmin("14", "2026-03-05T08:00:00");
  // A real archive whose central directory is cut off.
  std::string brokenDirectory = zipOf({{"Track.fit", fitBytes("lost")}});
  // The end-of-central-directory record is at least 22 bytes, so cutting off 30 removes all of it.
  brokenDirectory.resize(brokenDirectory.size() - 30);
  const std::string plain = fitBytes("plain");
  const std::string zipped = fitBytes("zipped");
  // Download 13 starts with the ZIP local header signature but is not an archive. Download 11
  // holds both Track.FIT and b.fit; the stored bytes are those of Track.FIT, so an upper-case .FIT
  // counts.
  serveFiles({{"10", {200, plain, "application/octet-stream"}},
              {"11", {200, zipOf({{"readme.txt", "hi"}, {"Track.FIT", zipped}, {"b.fit", "x"}}), "application/zip"}},
              {"12", {200, zipOf({{"track.gpx", "<gpx/>"}}), "application/zip"}},
              {"13", {200, "PK\x03\x04 not really a zip", "application/zip"}},
              {"14", {200, brokenDirectory, "application/zip"}}});

  const Json report = fetch();
  EXPECT_EQ(report["downloaded"], 2);
  // remaining counts the candidates still without a file: 12, 13 and 14.
  EXPECT_EQ(report["remaining"], 3);
  EXPECT_EQ(report["unavailable"], 0);
  EXPECT_EQ(report["rateLimited"], false);
  ASSERT_EQ(report["failed"].size(), 3u);
  // Failures are listed in walk order, newest first; for 13 and 14 only the id prefix is fixed.
  EXPECT_TRUE(report["failed"][0].get<std::string>().starts_with("garmin:14: ")) << report["failed"][0];
  EXPECT_TRUE(report["failed"][1].get<std::string>().starts_with("garmin:13: ")) << report["failed"][1];
  EXPECT_EQ(report["failed"][2], "garmin:12: the download has no .fit file");
  EXPECT_EQ(stored("10.fit"), plain);
  EXPECT_EQ(stored("11.fit"), zipped);
  // No partial file or marker is left behind for a failed download.
  EXPECT_EQ(storeEntries(), (std::vector<std::string>{"10.fit", "11.fit"}));
  EXPECT_EQ(status().dump(), R"({"have":2,"total":5,"unavailable":0})");

  // Failed candidates stay missing and are tried again.
  fetch();
  // The second fetch asks only for the three that failed, because 10 and 11 are already stored.
  EXPECT_EQ(downloadsAsked(), (std::vector<std::string>{"14", "13", "12", "11", "10", "14", "13", "12"}));
}

TEST_F(FetchFilesTest, A404LeavesAMarkerThatEndsEveryLaterAttempt) {
  storeKey();
  addGarmin("20", "2026-03-01T08:00:00");
  serveFiles({});
  const Json report = fetch();
  // A 404 is not a failure, and remaining is 0 because the marker counts as having the file.
  EXPECT_EQ(report.dump(), R"({"downloaded":0,"remaining":0,"failed":[],"unavailable":1,"rateLimited":false})");
  EXPECT_EQ(stored("20.unavailable"), "");
  EXPECT_EQ(status().dump(), R"({"have":1,"total":1,"unavailable":1})");
  // unavailable counts the markers made by this run, so the second fetch reports 0 and sends
  // nothing.
  EXPECT_EQ(fetch().dump(), R"({"downloaded":0,"remaining":0,"failed":[],"unavailable":0,"rateLimited":false})");
  EXPECT_EQ(downloadsAsked().size(), 1u);
  // The marker is not a file: it is neither listed nor readable.
  EXPECT_EQ(ok("list_activity_file_ids"), Json::array());
  EXPECT_EQ(refused("read_activity_file", {{"id", "garmin:20"}}), "No file for garmin:20 yet");
}

TEST_F(FetchFilesTest, A429StopsTheWalkAndOtherFailuresAreListed) {
  storeKey();
  addGarmin("30", "2026-03-04T08:00:00");
  addGarmin("31", "2026-03-03T08:00:00");
  addGarmin("32", "2026-03-02T08:00:00");
  addGarmin("33", "2026-03-01T08:00:00");
  serveFiles({{"30", {500, "", "text/plain"}}, {"31", {200, fitBytes("ok")}}, {"32", {429, ""}},
              {"33", {200, fitBytes("never")}}});
  const Json report = fetch();
  // The 500 for 30 is listed and the walk goes on. The 429 for 32 stops it, so 33 is never asked
  // and remaining is 3 (30, 32 and 33).
  EXPECT_EQ(report.dump(),
            R"({"downloaded":1,"remaining":3,"failed":["garmin:30: Garmin answered HTTP 500 Internal Server Error )"
            R"(for /download-service/files/activity/30"],"unavailable":0,"rateLimited":true})");
  EXPECT_EQ(downloadsAsked(), (std::vector<std::string>{"30", "31", "32"}));
}

TEST_F(FetchFilesTest, MaxLimitsTheAttempts) {
  storeKey();
  for (int i = 1; i <= 3; ++i) addGarmin(std::to_string(40 + i), ("2026-03-0" + std::to_string(i) + "T08:00").c_str());
  serveFiles({{"43", {200, fitBytes("a")}}, {"42", {200, fitBytes("b")}}});
  // max 0 sends nothing and leaves all three remaining.
  EXPECT_EQ(fetch(0).dump(), R"({"downloaded":0,"remaining":3,"failed":[],"unavailable":0,"rateLimited":false})");
  EXPECT_TRUE(downloadsAsked().empty());
  // max 2 takes the two newest, 43 and 42, and leaves 41.
  EXPECT_EQ(fetch(2)["remaining"], 1);
  EXPECT_EQ(downloadsAsked(), (std::vector<std::string>{"43", "42"}));
}

TEST_F(FetchFilesTest, NothingMissingNeedsNoKeyAndNoNetwork) {
  // With nothing missing, no key is needed. Both fetches succeed, first with an empty database and
  // then with 50 already stored, and no request reaches the mock.
  EXPECT_EQ(fetch().dump(), R"({"downloaded":0,"remaining":0,"failed":[],"unavailable":0,"rateLimited":false})");
  addGarmin("50", "2026-03-01T08:00:00");
  ASSERT_TRUE(files::storeActivityFile(dir_.path(), "50", "fit", fitBytes("x")).has_value());
  EXPECT_EQ(fetch().dump(), R"({"downloaded":0,"remaining":0,"failed":[],"unavailable":0,"rateLimited":false})");
  EXPECT_TRUE(mock_.requests().empty());

  addGarmin("51", "2026-03-02T08:00:00");
  EXPECT_EQ(refused("garmin_fetch_files", {{"today", kToday}, {"max", 5}}), "No Garmin key yet: add it in Settings.");
  // With 51 missing and no key, a bad date still gets the date text, so the date is checked before
  // the key.
  EXPECT_EQ(refused("garmin_fetch_files", {{"today", "2026-13-01"}, {"max", 5}}), "invalid date '2026-13-01'");
  EXPECT_EQ(refused("garmin_files_status", {{"today", "yesterday"}}), "invalid date 'yesterday'");
  EXPECT_TRUE(refused("garmin_fetch_files", {{"today", kToday}, {"max", -1}}).starts_with("invalid args `max`"));
}

TEST_F(FetchFilesTest, ReadsAndListsStoredFiles) {
  ASSERT_TRUE(std::filesystem::create_directories(store()));
  auto put = [&](const std::string& name, const std::string& bytes) { std::ofstream(store() / name) << bytes; };
  put("123456.gpx", "gpx");
  put("123456.fit", std::string("\x00\xff\x10", 3));
  put("strava-98765.gpx", "<gpx/>");
  put("123456.unavailable", "");
  put("777.part", "half");
  put("notes.txt", "n");

  // A .gpx and a .fit share the stem 123456; the answer is the base64 text of the three .fit
  // bytes.
  EXPECT_EQ(ok("read_activity_file", {{"id", "garmin:123456"}}).dump(), "\"AP8Q\"");
  EXPECT_EQ(ok("read_activity_file", {{"id", "strava:98765"}}).dump(), "\"PGdweC8+\"");  // "<gpx/>"
  // A .part file does not count as stored.
  EXPECT_EQ(refused("read_activity_file", {{"id", "garmin:777"}}), "No file for garmin:777 yet");
  EXPECT_EQ(refused("read_activity_file", {{"id", "strava:1"}}), "No file for strava:1 yet");

  std::vector<std::string> ids = ok("list_activity_file_ids").get<std::vector<std::string>>();
  std::sort(ids.begin(), ids.end());
  // garmin:123456 appears twice, once for each file. The marker, the .part file and notes.txt give
  // no id.
  EXPECT_EQ(ids, (std::vector<std::string>{"garmin:123456", "garmin:123456", "strava:98765"}));
}

TEST_F(FetchFilesTest, AMissingStoreListsNothing) {
  // Without a store folder the list is empty and every count is zero, not an error.
  EXPECT_EQ(ok("list_activity_file_ids"), Json::array());
  EXPECT_EQ(status().dump(), R"({"have":0,"total":0,"unavailable":0})");
}

}  // namespace
}  // namespace tarvolen::host::testing
