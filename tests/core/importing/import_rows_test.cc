// Activity rows from CSV rows (with and without their files) and from single
// files; batches and the summary line of an import.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/analysis/decoding/date_time_text.h"
#include "core/importing/import_rows.h"
#include "core/importing/import_summary.h"

namespace tarvolen::importing {
namespace {

// A minimal export row: id, UTC start, name and sport, with no distance, times, effort or file.
StravaRow csvRow() {
  StravaRow r;
  r.activityId = "42";
  r.start = decoding::parseDateTime("2025-03-04T19:15:00Z");
  r.name = "Evening run";
  r.sportType = "Run";
  return r;
}

// The file's local start is one hour after the CSV row's UTC start, so each test can tell which
// start was taken.
decoding::FileSummary fileSummary() {
  return decoding::FileSummary{.startLocal = "2025-03-04T20:15:00",
                               .sportType = "Run",
                               .distanceM = 10012.6,
                               .movingTimeS = 3000,
                               .elapsedTimeS = 3100,
                               .elevationGainM = 55,
                               .avgHr = 150,
                               .maxHr = 171,
                               .avgCadence = 86,
                               .avgSpeedMps = 3.3375};
}

TEST(ImportRows, CsvRowWithoutFileTakesItsInstantInTheComputerZone) {
  StravaRow r = csvRow();
  r.elapsedS = 3700;
  r.distanceM = 10000;
  r.commute = true;
  r.relativeEffort = 40;
  // The last argument is the computer's zone offset in seconds: -18000 s is -5 h, so 19:15 UTC
  // becomes 14:15 local.
  auto row = rowFromStrava(r, std::nullopt, -18000);
  ASSERT_TRUE(row.has_value());
  EXPECT_EQ(row->id, "strava:42");
  EXPECT_EQ(row->startLocal, "2025-03-04T14:15:00");  // 19:15 UTC at UTC−5
  EXPECT_EQ(row->movingTimeS, 3700);  // no moving time: the elapsed time
  EXPECT_EQ(row->elapsedTimeS, 3700);
  // 10000 ÷ 3700 ≈ 2.70 m/s; with no moving time, the elapsed time is used for it.
  EXPECT_DOUBLE_EQ(row->avgSpeedMps.value_or(-1), 10000.0 / 3700);
  EXPECT_TRUE(row->isCommute);
  EXPECT_FALSE(row->isTrainer);
  EXPECT_EQ(row->relativeEffort, 40);
  EXPECT_FALSE(row->maxSpeedMps.has_value());
  EXPECT_FALSE(row->avgHr.has_value());
  EXPECT_EQ(row->source, "strava-export");
}

TEST(ImportRows, CsvRowTakesWhatItLacksFromItsFile) {
  StravaRow r = csvRow();
  r.sportType = "VirtualRide";
  r.maxHr = 180;
  // The zone offset is 0, yet the file's local start is used. A virtual ride is marked as trainer.
  auto row = rowFromStrava(r, fileSummary(), 0);
  ASSERT_TRUE(row.has_value());
  EXPECT_EQ(row->startLocal, "2025-03-04T20:15:00");  // the file's local start
  EXPECT_EQ(row->distanceM, 10012.6);  // a single Distance column left it empty
  EXPECT_EQ(row->movingTimeS, 3000);
  EXPECT_EQ(row->elapsedTimeS, 3100);
  EXPECT_EQ(row->elevationGainM, 55);
  // The speed is recomputed as the file's distance over its moving time, 10012.6 ÷ 3000 ≈ 3.33753,
  // rather than copied from the file's 3.3375.
  EXPECT_DOUBLE_EQ(row->avgSpeedMps.value_or(-1), 10012.6 / 3000);
  EXPECT_EQ(row->avgHr, 150);
  EXPECT_EQ(row->maxHr, 180);  // the CSV's own value wins
  EXPECT_EQ(row->avgCadence, 86);
  EXPECT_TRUE(row->isTrainer);
}

TEST(ImportRows, CsvRowWithoutDateOrFileIsNotBuilt) {
  StravaRow r = csvRow();
  r.start.reset();
  // Without a start and without a file there is nothing to date the row, so no row is built; the
  // file's start alone is enough.
  EXPECT_FALSE(rowFromStrava(r, std::nullopt, 0).has_value());
  EXPECT_TRUE(rowFromStrava(r, fileSummary(), 0).has_value());
  // No moving time anywhere: no average speed from distance.
  StravaRow noTime = csvRow();
  noTime.distanceM = 5000;
  // Neither movingS nor elapsedS is set here, so no time is available for the speed.
  EXPECT_FALSE(rowFromStrava(noTime, std::nullopt, 0)->avgSpeedMps.has_value());
  // A moving time of 0 also gives no speed instead of a division by zero.
  noTime.movingS = 0;
  EXPECT_FALSE(rowFromStrava(noTime, std::nullopt, 0)->avgSpeedMps.has_value());
}

TEST(ImportRows, SingleFileRow) {
  // The id is "file:", the compact local start, "-", and the distance rounded to whole metres
  // (10012.6 becomes 10013). The speed here is the file's own 3.3375, compared exactly.
  records::ActivityRow row = rowFromFile(fileSummary(), "/home/me/runs/Morning Run.FIT.gz");
  EXPECT_EQ(row.id, "file:20250304T201500-10013");
  EXPECT_EQ(row.name, "Morning Run");
  EXPECT_EQ(row.startLocal, "2025-03-04T20:15:00");
  EXPECT_EQ(row.movingTimeS, 3000);
  EXPECT_EQ(row.avgSpeedMps, 3.3375);
  EXPECT_FALSE(row.relativeEffort.has_value());
  EXPECT_FALSE(row.isCommute);
  EXPECT_EQ(row.source, "file");
  decoding::FileSummary noDistance = fileSummary();
  noDistance.distanceM.reset();
  noDistance.sportType = "VirtualRide";
  records::ActivityRow indoor = rowFromFile(noDistance, "C:\\rides\\trainer.tcx");
  // With no distance, the id ends in -0.
  EXPECT_EQ(indoor.id, "file:20250304T201500-0");
  EXPECT_EQ(indoor.name, "trainer");
  EXPECT_TRUE(indoor.isTrainer);

  // Directories are stripped with either slash. One activity extension is removed whatever its
  // case, together with a .gz after it. A lone .gz or an unknown extension is kept, and only the
  // last activity extension goes, so g.fit.tcx gives g.fit.
  const std::pair<const char*, const char*> names[] = {
      {"a.gpx", "a"}, {"dir/b.GPX", "b"}, {"c.tcx.gz", "c"}, {"d.fit", "d"}, {"e.gz", "e.gz"}, {"f.zip", "f.zip"},
      {"g.fit.tcx", "g.fit"}, {"noext", "noext"}};
  for (const auto& [path, name] : names) EXPECT_EQ(activityFileName(path), name) << path;
}

TEST(ImportSummary, BatchesOf100) {
  // Full batches of 100 come first and the remainder last; 0 activities give no batch.
  EXPECT_EQ(importBatchSizes(250), (std::vector<std::size_t>{100, 100, 50}));
  EXPECT_EQ(importBatchSizes(200), (std::vector<std::size_t>{100, 100}));
  EXPECT_EQ(importBatchSizes(1), (std::vector<std::size_t>{1}));
  EXPECT_TRUE(importBatchSizes(0).empty());
}

TEST(ImportSummary, Lines) {
  ImportReport first{.read = 100, .inserted = 90, .updated = 4, .duplicates = 6, .files = 80, .errors = {}, .totalInDb = 500};
  ImportReport second{.read = 100, .inserted = 100, .updated = 0, .duplicates = 0, .files = 100, .errors = {}, .totalInDb = 600};
  ImportReport third{.read = 50, .inserted = 50, .updated = 0, .duplicates = 0, .files = 50, .errors = {}, .totalInDb = 650};
  // Counts are summed over the reports: 90 + 100 + 50 = 240 new and 80 + 100 + 50 = 230 files. The
  // total of 650 matches the third report's totalInDb.
  ImportSummary s = summarizeImport({first, second, third}, 0);
  EXPECT_EQ(s.totals.read, 250);
  EXPECT_EQ(s.line,
            "250 activities read: 240 new, 4 updated, 6 already there (e.g. from Garmin); 230 activity files kept for "
            "analysis. 650 activities in total.");

  ImportReport errors{.read = 12, .inserted = 0, .updated = 0, .duplicates = 0, .files = 0, .errors = {}, .totalInDb = 7};
  for (int i = 1; i <= 12; ++i) errors.errors.push_back("file " + std::to_string(i) + " is unreadable");
  // The second argument is the count of unreadable files. With no duplicates and 3 unreadable, the
  // line shows "3 unreadable" and has no "already there" part.
  ImportSummary withErrors = summarizeImport({errors}, 3);
  // Of the 12 error texts, the totals keep 10, and the line quotes only the first, followed by an
  // ellipsis.
  EXPECT_EQ(withErrors.totals.errors.size(), 10u);
  EXPECT_EQ(withErrors.line,
            "12 activities read: 0 new, 0 updated, 3 unreadable; 0 activity files kept for analysis. 7 activities in "
            "total. Some files couldn't be read (file 1 is unreadable, …).");
  errors.errors.resize(1);
  // With a single error the ellipsis is left out.
  EXPECT_TRUE(summarizeImport({errors}, 0).line.ends_with(" Some files couldn't be read (file 1 is unreadable)."));

  // With no reports there is no total in the database, so the line ends without the total
  // sentence.
  EXPECT_EQ(summarizeImport({}, 4).line, "0 activities read: 0 new, 0 updated, 4 unreadable; 0 activity files kept for analysis.");
}

}  // namespace
}  // namespace tarvolen::importing
