// Reading a Strava export's activities.csv: the CSV layer, the header check,
// columns named more than once, number and true cells, and the activity dates.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/analysis/decoding/date_time_text.h"
#include "core/importing/activity_date.h"
#include "core/importing/csv_reader.h"
#include "core/importing/strava_rows.h"
#include "tests/core/analysis/decoding/fixture_files.h"

namespace tarvolen::importing {
namespace {

using Rows = std::vector<CsvRow>;

// Line ends may be LF, CRLF or a lone CR. Quoted fields may hold commas, doubled quotes and line
// ends. Rows of only blanks are dropped, while empty fields inside a row are kept.
TEST(CsvReader, QuotesLineEndsAndBlankRows) {
  struct Case {
    const char* name;
    std::string text;
    Rows rows;
  } cases[] = {
      {"plain with LF", "a,b\n1,2\n", {{"a", "b"}, {"1", "2"}}},
      {"CRLF and CR", "a,b\r\n1,2\r3,4", {{"a", "b"}, {"1", "2"}, {"3", "4"}}},
      {"byte-order mark", "\xEF\xBB\xBF" "a\n1", {{"a"}, {"1"}}},
      {"quotes, doubled quotes, comma and line end inside",
       "\"x, y\",\"say \"\"hi\"\"\",\"two\nlines\"\n", {{"x, y", "say \"hi\"", "two\nlines"}}},
      {"blank rows dropped", "a\n\n , \n\r\n1\n", {{"a"}, {"1"}}},
      {"empty fields kept", "a,,c\n,,x", {{"a", "", "c"}, {"", "", "x"}}},
      {"a last empty field counts", "a,", {{"a", ""}}},
      {"nothing", "", {}},
  };
  // Each case compares the whole list of rows, so a lost or added empty field fails it.
  for (const Case& c : cases) EXPECT_EQ(parseCsv(c.text), c.rows) << c.name;
}

// All three columns must be present, with exact names: the first header lacks Activity Type, the
// second has none of them, and the third lacks Activity ID.
TEST(StravaRows, HeaderCheck) {
  for (const char* csv : {"Activity ID,Activity Date\n1,x", "id,date,type\n1,2,3", "Activity Date,Activity Type\n"}) {
    auto rows = readStravaRows(csv);
    ASSERT_FALSE(rows.has_value()) << csv;
    EXPECT_EQ(rows.error(),
              "activities.csv doesn't look like a Strava export (no Activity ID / Activity Date / Activity Type "
              "columns)");
  }
  // Empty text is read as an export with no rows, not as a header error.
  auto none = readStravaRows("");
  ASSERT_TRUE(none.has_value());
  EXPECT_TRUE(none->empty());
}

// Header names are trimmed. When a column name repeats, Distance takes the last column, while Max
// Heart Rate and Relative Effort take the first non-blank cell. The second Commute cell is true in
// every row here, and every row reads as a commute.
TEST(StravaRows, ColumnsAndCells) {
  const std::string csv =
      " Activity ID ,Activity Date,Activity Name,Activity Type,Distance,Max Heart Rate,Commute,Relative Effort,"
      "Distance,Max Heart Rate,Commute,Relative Effort,Elapsed Time,Moving Time,Filename,Average Speed,Calories\n"
      "7, \"Mar 4, 2025, 7:15:00 PM\",  ,Trail Run,10.5,,false,,\"1,234.5\",181,yes,42,3600,3500, activities/7.fit.gz ,"
      "abc,1e3\n"
      "8,2025-03-05 06:00:00,Spin,Virtual-Ride,1,170,,12,2,175,TRUE,13,60,,,,\n"
      " ,2025-03-06 06:00:00,no id,Run,,,,,,,,,,,,,\n"
      "9,someday,x,,,,,,,,1.0,,,,,,\n";
  // Row a shows a quoted date with a space before it, a blank name read as "Activity", "Trail Run"
  // joined to TrailRun, a trimmed filename, and "abc" as no speed.
  auto rows = readStravaRows(csv);
  ASSERT_TRUE(rows.has_value()) << rows.error();
  ASSERT_EQ(rows->size(), 3u);  // the row with a blank id is ignored
  const StravaRow& a = (*rows)[0];
  EXPECT_EQ(a.activityId, "7");
  EXPECT_EQ(decoding::instantText(*a.start), "2025-03-04T19:15:00.000Z");
  EXPECT_EQ(a.name, "Activity");
  EXPECT_EQ(a.sportType, "TrailRun");
  EXPECT_DOUBLE_EQ(a.distanceM.value_or(-1), 1234.5);  // the last Distance column
  EXPECT_DOUBLE_EQ(a.maxHr.value_or(-1), 181);  // the first non-blank
  EXPECT_DOUBLE_EQ(a.relativeEffort.value_or(-1), 42);
  EXPECT_TRUE(a.commute);
  EXPECT_DOUBLE_EQ(a.elapsedS.value_or(-1), 3600);
  EXPECT_DOUBLE_EQ(a.movingS.value_or(-1), 3500);
  EXPECT_EQ(a.filename.value_or(""), "activities/7.fit.gz");
  EXPECT_FALSE(a.avgSpeedMps.has_value());  // "abc"
  EXPECT_DOUBLE_EQ(a.calories.value_or(-1), 1000);
  // Row b: "Virtual-Ride" becomes VirtualRide, and the blank moving time and filename cells give
  // no value.
  const StravaRow& b = (*rows)[1];
  EXPECT_EQ(b.sportType, "VirtualRide");
  EXPECT_EQ(decoding::instantText(*b.start), "2025-03-05T06:00:00.000Z");
  EXPECT_DOUBLE_EQ(b.maxHr.value_or(-1), 170);
  EXPECT_DOUBLE_EQ(b.relativeEffort.value_or(-1), 12);
  EXPECT_TRUE(b.commute);
  EXPECT_FALSE(b.movingS.has_value());
  EXPECT_FALSE(b.filename.has_value());
  // Row c keeps its row even though "someday" does not parse as a date; its blank type becomes
  // "Workout".
  const StravaRow& c = (*rows)[2];
  EXPECT_FALSE(c.start.has_value());
  EXPECT_EQ(c.sportType, "Workout");
  EXPECT_TRUE(c.commute);  // "1.0"

  // A single Distance column (kilometres in real exports) gives no distance.
  auto single = readStravaRows("Activity ID,Activity Date,Activity Type,Distance\n1,2025-03-05 06:00,Run,10.2\n");
  ASSERT_TRUE(single.has_value());
  EXPECT_FALSE((*single)[0].distanceM.has_value());
}

// Number cells accept thousands commas, blanks around the value, a sign and an exponent. They
// refuse infinity, hex, trailing units, overflow and a lone comma. True cells accept true and yes
// in any case, 1 and 1.0, but not y or 1.00.
TEST(StravaRows, NumberAndTrueCells) {
  const std::pair<const char*, std::optional<double>> numbers[] = {
      {"1,234.5", 1234.5}, {" 42 ", 42}, {"-3.5", -3.5}, {"1e3", 1000}, {"", std::nullopt},
      {"inf", std::nullopt}, {"0x10", std::nullopt}, {"12 km", std::nullopt}, {"1e999", std::nullopt}, {",", std::nullopt}};
  for (const auto& [cell, value] : numbers) EXPECT_EQ(numberCell(cell), value) << cell;
  for (const char* cell : {"true", " TRUE ", "1", "1.0", "Yes"}) EXPECT_TRUE(trueCell(cell)) << cell;
  for (const char* cell : {"false", "0", "", "y", "1.00"}) EXPECT_FALSE(trueCell(cell)) << cell;
}

// The month-word form uses a 12-hour clock, where 12 AM is 00 and 12 PM stays 12. It accepts full
// month names and "Sept.", but needs seconds and no trailing text. ISO forms take Z, a space
// instead of T, and ±hh:mm or ±hhmm offsets, converted to UTC (19:15 at -01:30 is 20:45). A bare
// time is read as UTC, and a date alone is refused.
TEST(ActivityDate, MonthWordAndIsoForms) {
  const std::pair<const char*, const char*> cases[] = {
      {"Mar 4, 2025, 7:15:00 PM", "2025-03-04T19:15:00.000Z"},
      {"  Oct 5, 2014, 4:15:21 PM ", "2014-10-05T16:15:21.000Z"},
      {"Mar 4, 2025, 12:05:00 AM", "2025-03-04T00:05:00.000Z"},
      {"Mar 4, 2025, 12:30:00 pm", "2025-03-04T12:30:00.000Z"},
      {"MARCH 4 2025 19:15:00", nullptr},  // only the first three letters may be capitals
      {"March 4 2025 19:15:00", "2025-03-04T19:15:00.000Z"},
      {"Sept. 14, 2025, 07:15:00", "2025-09-14T07:15:00.000Z"},
      {"Foo 4, 2025, 7:15:00 PM", nullptr},
      {"Feb 30, 2025, 7:15:00", nullptr},
      {"Mar 4, 2025, 7:15 PM", nullptr},
      {"Mar 4, 2025, 7:15:00 PM extra", nullptr},
      {"2025-03-04T19:15:00Z", "2025-03-04T19:15:00.000Z"},
      {"2025-03-04 19:15:00", "2025-03-04T19:15:00.000Z"},
      {"2025-03-04T19:15:00+02:00", "2025-03-04T17:15:00.000Z"},
      {"2025-03-04T19:15:00-0130", "2025-03-04T20:45:00.000Z"},
      {"2025-03-04T19:15", "2025-03-04T19:15:00.000Z"},
      {"2025-03-04", nullptr},
      {"yesterday", nullptr},
      {"", nullptr},
  };
  for (const auto& [text, instant] : cases) {
    std::optional<decoding::Instant> parsed = parseActivityDate(text);
    if (instant) {
      ASSERT_TRUE(parsed.has_value()) << text;
      EXPECT_EQ(decoding::instantText(*parsed), instant) << text;
    } else {
      EXPECT_FALSE(parsed.has_value()) << text;
    }
  }
}

// A real export: every one of the 1845 rows has a parsable start. Elapsed time comes from the
// first Elapsed Time column and distance, in metres, from the last Distance column.
TEST(StravaRows, RealExport) {
  auto rows = readStravaRows(testing::readActivityFixtureText("strava-export/activities.csv"));
  ASSERT_TRUE(rows.has_value()) << rows.error();
  ASSERT_EQ(rows->size(), 1845u);
  const StravaRow& first = rows->front();
  EXPECT_EQ(first.activityId, "203707851");
  EXPECT_EQ(decoding::instantText(*first.start), "2014-10-05T16:15:21.000Z");
  EXPECT_EQ(first.name, "Lunch Ride");
  EXPECT_EQ(first.sportType, "Ride");
  EXPECT_DOUBLE_EQ(first.elapsedS.value_or(-1), 2833);  // the first Elapsed Time column
  EXPECT_DOUBLE_EQ(first.movingS.value_or(-1), 2499);
  EXPECT_DOUBLE_EQ(first.distanceM.value_or(-1), 13609.2001953125);  // metres, the last Distance column
  EXPECT_EQ(first.filename.value_or(""), "activities/203707851.gpx");
  int withStart = 0;
  for (const StravaRow& r : *rows) withStart += r.start.has_value();
  EXPECT_EQ(withStart, 1845);
}

}  // namespace
}  // namespace tarvolen::importing
