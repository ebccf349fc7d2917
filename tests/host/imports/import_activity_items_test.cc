// import_activity_items: validity, duplicate detection, writes in one
// transaction, and the activity files kept after the commit.
#include <gtest/gtest.h>

#include "tests/host/imports/import_fixture.h"

namespace tarvolen::host::testing {
namespace {

class ImportItemsTest : public ImportTest {
 protected:
  // The distance goes into the SQL as raw text, so passing "NULL" stores a SQL NULL and numbers
  // stay numbers. Each of these rows has the source 'garmin'.
  void addGarmin(const std::string& id, const std::string& start, const char* distance) {
    sql("INSERT INTO activity (id, start_local, sport_type, name, distance_m, source) VALUES ('" + id + "', '" + start +
        "', 'Run', 'g', " + distance + ", 'garmin')");
  }
};

TEST_F(ImportItemsTest, NewRowsAreInsertedAndReported) {
  const Json report = importItems({item(activityRow("strava:1", "2025-03-04T19:15:00", 10000.0)),
                                   item(activityRow("file:20250305T070000-5000", "2025-03-05T07:00:00", 5000.0, "file"))});
  // The whole report is compared as text, so key order matters as well. totalInDb is the number of
  // rows in the table after the import.
  EXPECT_EQ(report.dump(),
            R"({"read":2,"inserted":2,"updated":0,"duplicates":0,"files":0,"errors":[],"totalInDb":2})");
  EXPECT_EQ(scalar("SELECT source FROM activity WHERE id = 'file:20250305T070000-5000'"), "file");
  // No file came with the rows: the store is not created.
  EXPECT_FALSE(std::filesystem::exists(store()));
}

TEST_F(ImportItemsTest, DuplicatesAreFoundByStartAndDistanceTolerance) {
  struct Case {
    const char* name;
    const char* otherStart;
    const char* otherDistance;
    std::optional<double> distance;
    bool duplicate;
  };
  // Each stored row is compared with an item that starts at 08:00:00. Going by the cases,
  // distances match when they differ by at most the larger of 5 % of the greater distance and 200
  // m: 10000 against 10400 differs by 400, within 520, and against 10600 by 600, beyond 530.
  // Starts match within 120 s either way, both ends included. A NULL on either side, or a stored
  // zero, matches any distance. A start SQLite cannot parse never matches.
  const Case cases[] = {
      {"5 % of the greater distance: 400 m within 520 m", "2025-03-04T08:01:40", "10400", 10000.0, true},
      {"600 m beyond 530 m", "2025-03-04T08:01:40", "10600", 10000.0, false},
      {"at least 200 m: 150 m", "2025-03-04T08:01:40", "1150", 1000.0, true},
      {"201 m beyond 200 m", "2025-03-04T08:01:40", "1201", 1000.0, false},
      {"exactly 200 m", "2025-03-04T08:00:00", "1200", 1000.0, true},
      {"item without distance", "2025-03-04T08:01:00", "10000", std::nullopt, true},
      {"stored without distance", "2025-03-04T07:59:00", "NULL", 3000.0, true},
      {"zero distance matches anything", "2025-03-04T08:00:00", "0", 3000.0, true},
      {"exactly 120 s earlier", "2025-03-04T07:58:00", "10000", 10000.0, true},
      {"121 s later", "2025-03-04T08:02:01", "10000", 10000.0, false},
      {"space instead of T", "2025-03-04 08:00:30", "10000", 10000.0, true},
      {"a time SQLite cannot read", "yesterday morning", "10000", 10000.0, false},
  };
  for (const Case& c : cases) {
    // Emptying the table first leaves exactly one stored row for each case, so no case sees the
    // rows of the one before.
    sql("DELETE FROM activity");
    addGarmin("garmin:1", c.otherStart, c.otherDistance);
    const Json report = importItems({item(activityRow("strava:1", "2025-03-04T08:00:00", c.distance))});
    EXPECT_EQ(report["duplicates"], c.duplicate ? 1 : 0) << c.name;
    EXPECT_EQ(report["inserted"], c.duplicate ? 0 : 1) << c.name;
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM activity WHERE id = 'strava:1'"), c.duplicate ? "0" : "1") << c.name;
  }
}

TEST_F(ImportItemsTest, ADuplicateKeepsNeitherRowNorFile) {
  addGarmin("garmin:7", "2025-03-04T08:00:00", "10000");
  writeFile(files_ / "run.fit", fitBytes("x"));
  const Json report = importItems(
      {item(activityRow("file:20250304T080000-10000", "2025-03-04T08:00:30", 10050.0, "file"), (files_ / "run.fit").string())});
  // The file sent with the duplicate is not copied either, so files stays 0 and the store stays
  // empty.
  EXPECT_EQ(report["duplicates"], 1);
  EXPECT_EQ(report["files"], 0);
  EXPECT_TRUE(storeEntries().empty());
}

TEST_F(ImportItemsTest, TheSameExportTwiceUpdatesItsRows) {
  const auto zip = (files_ / "export.zip").string();
  writeFile(zip, zipOf({{"activities/1.gpx.gz", gzipOf("<gpx>1</gpx>")}, {"activities/2.fit", fitBytes("2")}}));
  const std::vector<Json> items = {item(activityRow("strava:1", "2025-03-04T08:00:00", 10000.0), "activities/1.gpx.gz"),
                      item(activityRow("strava:2", "2025-03-04T08:01:00", 20000.0), "activities/2.fit")};
  EXPECT_EQ(importItems(items, zip).dump(),
            R"({"read":2,"inserted":2,"updated":0,"duplicates":0,"files":2,"errors":[],"totalInDb":2})");
  // The second run has the same ids as the first, so both rows count as updated and none as
  // inserted. The files are still counted, and the store ends with one file per row, named from
  // the id with ':' turned into '-'.
  EXPECT_EQ(importItems(items, zip).dump(),
            R"({"read":2,"inserted":0,"updated":2,"duplicates":0,"files":2,"errors":[],"totalInDb":2})");
  // Kept decompressed, under the type inside the ".gz".
  EXPECT_EQ(storeEntries(), (std::vector<std::string>{"strava-1.gpx", "strava-2.fit"}));
  EXPECT_EQ(readFile(store() / "strava-1.gpx"), "<gpx>1</gpx>");
}

// The stored row has a snapshot source, a load, zones and a heart rate. The expected text shows
// the item's name and avg_hr taken, while source, training_load and hr_zones_json keep their
// stored values even though the item sends a new load. The '.0' shows the numbers come back as
// reals.
TEST_F(ImportItemsTest, AnUpdateKeepsSourceLoadAndZones) {
  sql("INSERT INTO activity (id, start_local, sport_type, name, source, training_load, hr_zones_json, avg_hr) "
      "VALUES ('strava:1', '2025-03-04T08:00:00', 'Run', 'old', 'strava_mcp_snapshot', 55, '[1,2]', 140)");
  Json row = activityRow("strava:1", "2025-03-04T08:00:00", 10000.0);
  row["name"] = "new";
  row["avg_hr"] = 150;
  row["training_load"] = 99;
  EXPECT_EQ(importItems({item(row)})["updated"], 1);
  EXPECT_EQ(scalar("SELECT name || ' ' || source || ' ' || training_load || ' ' || hr_zones_json || ' ' || avg_hr "
                   "FROM activity"),
            "new strava_mcp_snapshot 55.0 [1,2] 150.0");
}

// Going by the expected errors, a row is refused for a 'garmin' source, an empty id, a start
// without seconds, a missing source or an empty one. Errors read '<id>: invalid row' in item
// order, and only strava:6 reaches the table.
TEST_F(ImportItemsTest, InvalidRowsAreReportedAndNotWritten) {
  Json noSource = activityRow("strava:4", "2025-03-04T08:00:00", 1.0);
  noSource.erase("source");
  const Json report = importItems({
      item(activityRow("garmin:1", "2025-03-04T08:00:00", 1.0, "garmin")),
      item(activityRow("", "2025-03-04T08:00:00", 1.0)),
      item(activityRow("strava:3", "2025-03-04T08:00", 1.0)),
      item(noSource),
      item(activityRow("strava:5", "2025-03-04T08:00:00", 1.0, "")),
      item(activityRow("strava:6", "2025-03-05T08:00:00", 1.0)),
  });
  EXPECT_EQ(report["errors"], Json({"garmin:1: invalid row", ": invalid row", "strava:3: invalid row",
                                    "strava:4: invalid row", "strava:5: invalid row"}));
  EXPECT_EQ(report["inserted"], 1);
  EXPECT_EQ(scalar("SELECT group_concat(id) FROM activity"), "strava:6");
}

TEST_F(ImportItemsTest, AtMostTenErrorsAreKeptWhileTheCountsStayComplete) {
  std::vector<Json> items;
  for (int i = 0; i < 12; ++i) items.push_back(item(activityRow("bad:" + std::to_string(i), "short", 1.0)));
  items.push_back(item(activityRow("strava:1", "2025-03-05T08:00:00", 1.0)));
  const Json report = importItems(items);
  // Only the first ten errors, bad:0 to bad:9, are listed, but read still counts all 13 items and
  // the one valid row is inserted.
  ASSERT_EQ(report["errors"].size(), 10u);
  EXPECT_EQ(report["errors"][0], "bad:0: invalid row");
  EXPECT_EQ(report["errors"][9], "bad:9: invalid row");
  EXPECT_EQ(report["read"], 13);
  EXPECT_EQ(report["inserted"], 1);
}

TEST_F(ImportItemsTest, FilesFromFoldersAndSingleFilesAreKeptAndFailuresReported) {
  writeFile(files_ / "export" / "activities" / "1.tcx", "<tcx/>");
  writeFile(files_ / "export" / "activities" / "2.fit.gz", "not gzip");
  writeFile(files_ / "secret.fit", "outside");
  const auto folder = (files_ / "export").string();
  const Json report = importItems(
      {item(activityRow("strava:1", "2025-03-01T08:00:00", 1.0), "activities/1.tcx"),
       item(activityRow("strava:2", "2025-03-02T08:00:00", 1.0), "activities/2.fit.gz"),
       item(activityRow("strava:3", "2025-03-03T08:00:00", 1.0), "activities/3.fit"),
       item(activityRow("strava:4", "2025-03-04T08:00:00", 1.0), "../secret.fit"),
       item(activityRow("strava:5", "2025-03-05T08:00:00", 1.0), "activities/5.jpg")},
      folder);
  // All five rows are inserted although four of their files fail, so a file problem never drops
  // its row. Only 1.tcx is stored, and 5.jpg gives neither a file nor an error.
  EXPECT_EQ(report["inserted"], 5);
  EXPECT_EQ(report["files"], 1);
  EXPECT_EQ(report["errors"], Json({"activities/2.fit.gz: not in gzip format", "activities/3.fit is missing",
                                    "../secret.fit is outside the export"}));
  EXPECT_EQ(storeEntries(), (std::vector<std::string>{"strava-1.tcx"}));

  writeFile(files_ / "Morning.FIT", fitBytes("m"));
  // Without an archive the file field is a full path. The stored name comes from the id, with
  // '.FIT' lowercased.
  const Json single = importItems(
      {item(activityRow("file:20250306T080000-0", "2025-03-06T08:00:00", std::nullopt, "file"),
            (files_ / "Morning.FIT").string())});
  EXPECT_EQ(single["files"], 1);
  EXPECT_EQ(readFile(store() / "file-20250306T080000-0.fit"), fitBytes("m"));
}

TEST_F(ImportItemsTest, ZipEntriesThatClimbOutOrInflatePastTheCapWriteNothing) {
  const auto zip = (files_ / "export.zip").string();
  writeFile(zip, zipOf({{"../../evil.fit", fitBytes("climb")},
                        {"/abs/evil.gpx", "absolute"},
                        {"activities/bomb.fit", pastTheCap()}},
                       1));
  const Json report = importItems({item(activityRow("strava:1", "2025-03-01T08:00:00", 1.0), "../../evil.fit"),
                                   item(activityRow("strava:2", "2025-03-02T08:00:00", 1.0), "/abs/evil.gpx"),
                                   item(activityRow("strava:3", "2025-03-03T08:00:00", 1.0), "activities/bomb.fit")},
                                  zip);
  EXPECT_EQ(report["errors"], Json({"../../evil.fit is outside the export", "/abs/evil.gpx is outside the export",
                                    "activities/bomb.fit is larger than 64 MB"}));
  EXPECT_EQ(report["files"], 0);
  EXPECT_TRUE(storeEntries().empty());
  EXPECT_FALSE(std::filesystem::exists(dir_.path().parent_path() / "evil.fit"));
}

TEST_F(ImportItemsTest, ADatabaseFailureRollsTheWholeBatchBack) {
  sql("CREATE TRIGGER refuse BEFORE INSERT ON activity WHEN NEW.id = 'strava:3' "
      "BEGIN SELECT RAISE(ABORT, 'disk on fire'); END");
  writeFile(files_ / "1.fit", fitBytes("1"));
  EXPECT_EQ(refused("import_activity_items",
                    {{"archive", nullptr},
                     {"items", {item(activityRow("strava:1", "2025-03-01T08:00:00", 1.0), (files_ / "1.fit").string()),
                                item(activityRow("strava:3", "2025-03-03T08:00:00", 1.0))}}}),
            "disk on fire");
  // The error is the trigger's text and strava:1 is gone too. The store was never created, so
  // strava:1's file was not copied before the rows failed.
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM activity"), "0");
  EXPECT_FALSE(std::filesystem::exists(store()));
}

TEST_F(ImportItemsTest, AStoreThatCannotBeCreatedFailsAfterTheRowsAreCommitted) {
  writeFile(store(), "a file where the folder belongs");
  writeFile(files_ / "1.fit", fitBytes("1"));
  const std::string error = refused(
      "import_activity_items",
      {{"archive", nullptr},
       {"items", Json::array({item(activityRow("strava:1", "2025-03-01T08:00:00", 1.0), (files_ / "1.fit").string())})}});
  EXPECT_FALSE(error.empty());
  // The command fails yet its row stays: the rows are committed before the files are stored, and a
  // failing store does not undo them.
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM activity"), "1");
}

TEST_F(ImportItemsTest, ItemsThatAreNotRowsFailBeforeAnythingIsWritten) {
  // The second item has no row field. 'item 1' is its zero-based index, and the zero count shows
  // the valid first item was not written either.
  EXPECT_EQ(refused("import_activity_items",
                    {{"archive", nullptr},
                     {"items", {item(activityRow("strava:1", "2025-03-01T08:00:00", 1.0)), {{"file", "x.fit"}}}}}),
            "invalid args `items` for command `import_activity_items`: item 1: missing field `row`");
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM activity"), "0");
}

}  // namespace
}  // namespace tarvolen::host::testing
