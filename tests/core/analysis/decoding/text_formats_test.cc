// GPX and TCX scanning: the fixtures from real devices and exporters, and
// small files made for one rule each.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/analysis/decoding/date_time_text.h"
#include "core/analysis/decoding/decode_activity_file.h"
#include "tests/core/analysis/decoding/fixture_files.h"

namespace tarvolen::decoding {
namespace {

std::vector<std::uint8_t> bytesOf(std::string_view text) { return {text.begin(), text.end()}; }

DecodedActivity decodeText(std::string_view text) {
  auto decoded = decodeActivityFile(bytesOf(text));
  EXPECT_TRUE(decoded.has_value()) << (decoded ? "" : decoded.error());
  return decoded.value_or(DecodedActivity{});
}

struct FixtureCase {
  const char* file;
  std::size_t samples;
  const char* start;  // nullptr: no start
  const char* sport;  // nullptr: no sport
  int withHr;
  std::size_t laps;
  long long lastT;
};

TEST(TextFormats, FixturesFromDevicesAndExporters) {
  const FixtureCase cases[] = {
      {"gpx/run.gpx", 206, "2012-10-24T23:29:40.000Z", nullptr, 206, 0, 948},
      {"gpx/run_gpxtpx.gpx", 42, "2015-01-19T21:24:20.000Z", nullptr, 42, 0, -1},
      {"gpx/missing_hr.gpx", 16, "2017-05-27T04:00:00.000Z", nullptr, 9, 0, -1},
      {"gpx/Friday-Evening-Run.gpx", 17, "2025-05-02T15:51:15.692Z", "running", 13, 0, -1},
      {"gpx/apple_watch_route.gpx", 44, "2019-12-15T20:19:55.000Z", nullptr, 0, 0, -1},
      {"gpx/track_with_speed.gpx", 3, "2009-03-02T14:05:52.000Z", nullptr, 0, 0, 13},
      // Untimed points are skipped; a <type> of junk still names the sport.
      {"gpx/korita-zbevnica.gpx", 513, "2010-10-03T09:36:30.000Z", "jkljkl", 0, 0, -1},
      // Only the last five points are timed; the metadata time does not count.
      {"gpx/cerknicko-without-times.gpx", 5, "2010-08-05T16:22:52.000Z", nullptr, 0, 0, -1},
      {"gpx/north_core.gpx", 0, nullptr, "NC", 0, 0, -1},
      {"gpx/unicode_with_bom.gpx", 0, nullptr, nullptr, 0, 0, -1},
      {"gpx/blue_hills.gpx", 1243, "2001-06-24T15:09:09.000Z", nullptr, 0, 0, -1},
      {"tcx/test.tcx", 384, "2012-12-26T21:29:53.000Z", "Running", 383, 3, -1},
      {"tcx/no_hr.tcx", 384, "2012-12-26T21:29:53.000Z", "Running", 0, 3, -1},
      {"tcx/sup_activity_1.tcx", 111, "2022-07-16T16:08:25.000Z", "Other", 111, 2, -1},
      {"tcx/garmin_connect.tcx", 317, "2020-03-06T00:23:46.000Z", "Biking", 0, 1, -1},
      // Times written with +01:00 are read as the instants they name.
      {"tcx/tour_hr.tcx", 465, "2020-12-27T14:59:36.000Z", "Biking", 465, 1, -1},
      {"tcx/sample.tcx", 19, "2007-08-07T02:42:41.000Z", "Running", 0, 1, -1},
      {"tcx/tcx-courses.tcx", 30, "2021-08-02T18:28:31.000Z", nullptr, 0, 1, -1},
  };
  for (const FixtureCase& c : cases) {
    SCOPED_TRACE(c.file);
    auto decoded = decodeActivityFile(testing::readActivityFixture(c.file));
    ASSERT_TRUE(decoded.has_value()) << decoded.error();
    EXPECT_EQ(decoded->records.size(), c.samples);
    if (c.start) {
      ASSERT_TRUE(decoded->start.has_value());
      EXPECT_EQ(instantText(*decoded->start), c.start);
    } else {
      EXPECT_FALSE(decoded->start.has_value());
    }
    if (c.sport) EXPECT_EQ(decoded->sport.value_or("(none)"), c.sport);
    else EXPECT_FALSE(decoded->sport.has_value());
    int withHr = 0;
    for (const ActivitySample& s : decoded->records) withHr += s.hr.has_value();
    EXPECT_EQ(withHr, c.withHr);
    EXPECT_EQ(decoded->laps.size(), c.laps);
    if (c.lastT >= 0 && !decoded->records.empty()) EXPECT_EQ(decoded->records.back().t, c.lastT);
    EXPECT_FALSE(decoded->localOffsetS.has_value());
    EXPECT_FALSE(decoded->totals.has_value());
    if (!decoded->records.empty()) EXPECT_EQ(decoded->records.front().t, 0);
  }
}

TEST(TextFormats, TcxLapsReadTheirOwnValuesOnly) {
  auto decoded = decodeActivityFile(testing::readActivityFixture("tcx/test.tcx"));
  ASSERT_TRUE(decoded.has_value());
  const ActivityLap& lap = decoded->laps[0];
  EXPECT_EQ(lap.startT, 0);
  EXPECT_DOUBLE_EQ(lap.timerS, 608.47);
  EXPECT_DOUBLE_EQ(lap.distanceM, 1609.34399414);
  EXPECT_EQ(lap.avgHr, 139);  // not the maximum's 189, not a track point's
  ASSERT_TRUE(lap.avgSpeedMps.has_value());
  EXPECT_NEAR(*lap.avgSpeedMps, 2.644902, 1e-6);
  // Track points carry their own distances.
  EXPECT_TRUE(decoded->records.back().distanceM.has_value());

  DecodedActivity noTime = decodeText(R"(<?xml version="1.0"?>
<TrainingCenterDatabase><Activities><Activity Sport="Running">
<Lap StartTime="2024-03-01T10:00:05Z"><DistanceMeters>800</DistanceMeters>
<Track><Trackpoint><Time>2024-03-01T10:00:00Z</Time><DistanceMeters>0</DistanceMeters></Trackpoint>
<Trackpoint><Time>2024-03-01T10:00:10Z</Time><DistanceMeters>40</DistanceMeters>
<TotalTimeSeconds>99</TotalTimeSeconds></Trackpoint></Track>
<TotalTimeSeconds>300</TotalTimeSeconds></Lap>
<Lap><TotalTimeSeconds>200</TotalTimeSeconds></Lap>
</Activity></Activities></TrainingCenterDatabase>)");
  ASSERT_EQ(noTime.laps.size(), 2u);
  EXPECT_EQ(noTime.laps[0].startT, 5);
  EXPECT_DOUBLE_EQ(noTime.laps[0].distanceM, 800);
  EXPECT_DOUBLE_EQ(noTime.laps[0].timerS, 0);  // the value after <Track> does not count
  EXPECT_FALSE(noTime.laps[0].avgSpeedMps.has_value());
  EXPECT_EQ(noTime.laps[1].startT, 0);  // no StartTime
  EXPECT_DOUBLE_EQ(noTime.laps[1].distanceM, 0);
  EXPECT_DOUBLE_EQ(*noTime.laps[1].avgSpeedMps, 0);
  // Speeds were filled from distances: (40 - 0) / (10 - 0).
  EXPECT_DOUBLE_EQ(noTime.records[0].speedMps.value_or(-1), 4);
}

TEST(TextFormats, GpxPointsAreMatchedByTheirRules) {
  DecodedActivity a = decodeText(R"(<GPX version="1.1" xmlns:x="urn:x"><trk><name>t</name><type> Trail Running </type><trkseg>
<trkpt lat="0" lon="0"/>
<TRKPT lat='0' lon='0.001'><time>2024-05-01T06:00:00Z</time><x:HR>140</x:HR><x:cad>85</x:cad><x:PowerInWatts>250</x:PowerInWatts></TRKPT>
<trkpt lat="0" lon="0.002"><time>not a time</time></trkpt>
<trkpt lat="0" lon="0.003"><time> 2024-05-01T06:00:10Z extra</time><heartrate>150</heartrate><ele>12.5</ele></trkpt>
<trkpt lat="0" lon="0.004"><time>2024-05-01T06:00:20Z</time><speed>9</speed><hr>n/a</hr></trkpt>
<trkpt lat="bad" lon="0.005"><time>2024-05-01T06:00:30Z</time></trkpt>
</trkseg></trk></GPX>)");
  EXPECT_EQ(a.sport.value_or(""), "Trail Running");
  ASSERT_EQ(a.records.size(), 4u);  // the untimed and the unparseable points are skipped
  EXPECT_EQ(a.records[0].t, 0);
  EXPECT_EQ(a.records[1].t, 10);
  EXPECT_EQ(a.records[0].hr, 140);
  EXPECT_EQ(a.records[0].cadence, 85);
  EXPECT_EQ(a.records[0].power, 250);
  EXPECT_EQ(a.records[1].hr, 150);
  EXPECT_EQ(a.records[1].altitudeM, 12.5);
  EXPECT_FALSE(a.records[2].hr.has_value());
  // Distances add up from the first point with coordinates; the skipped
  // point at 0.002 adds nothing, a point without coordinates keeps the total.
  EXPECT_DOUBLE_EQ(*a.records[0].distanceM, 0);
  EXPECT_NEAR(*a.records[1].distanceM, 222.39, 0.01);  // 0.002° of longitude on the equator
  EXPECT_NEAR(*a.records[2].distanceM, 333.59, 0.01);
  EXPECT_NEAR(*a.records[3].distanceM, 333.59, 0.01);
  // The file's own speed stays; missing ones are centred over ±2 samples,
  // the first over itself and the sample two later.
  EXPECT_EQ(a.records[2].speedMps, 9);
  EXPECT_NEAR(*a.records[0].speedMps, 333.59 / 20, 1e-3);
  EXPECT_NEAR(*a.records[1].speedMps, 333.59 / 30, 1e-3);
  EXPECT_NEAR(*a.records[3].speedMps, (333.59 - 222.39) / 20, 1e-3);
}

TEST(TextFormats, TagsAreFoundPastWhatIsNotAnElement) {
  // Comments, CDATA, processing instructions and declarations hide the tags
  // inside them; a quoted attribute value may hold '>' and '<'; a number with
  // an exponent or many digits is read as well as a plain one; a point left
  // open ends where the next one begins.
  struct Case {
    const char* name;
    const char* points;  // between <trkseg> and </trkseg>
    std::vector<double> hr;  // of the samples, in order
  };
  const Case cases[] = {
      {"comment", R"(<!-- <trkpt lat="0" lon="0"><time>2024-05-01T06:00:00Z</time><hr>99</hr></trkpt> -->
<trkpt lat="0" lon="0"><time>2024-05-01T06:00:01Z</time><hr>141</hr></trkpt>)", {141}},
      {"CDATA", R"(<trkpt lat="0" lon="0"><time>2024-05-01T06:00:01Z</time><![CDATA[<hr>99</hr>]]><hr>142</hr></trkpt>)", {142}},
      {"instruction and declaration", R"(<?pi <hr>99</hr> ?><!DOCTYPE x><trkpt lat="0" lon="0"><time>2024-05-01T06:00:01Z</time><hr>143</hr></trkpt>)", {143}},
      {"quoted '>'", R"(<trkpt lat="0" lon="0" note="a>b<hr>99</hr>"><time>2024-05-01T06:00:01Z</time><hr>144</hr></trkpt>)", {144}},
      {"single-quoted '>'", R"(<trkpt note='>' lat='0' lon='0'><time>2024-05-01T06:00:01Z</time><hr>145</hr></trkpt>)", {145}},
      {"exponent", R"(<trkpt lat="0" lon="0"><time>2024-05-01T06:00:01Z</time><hr> 1.46E2 </hr></trkpt>)", {146}},
      {"seventeen digits", R"(<trkpt lat="0" lon="0"><time>2024-05-01T06:00:01Z</time><hr>147.00000000000000</hr></trkpt>)", {147}},
      {"left open", R"(<trkpt lat="0" lon="0"><time>2024-05-01T06:00:01Z</time><hr>148</hr>
<trkpt lat="0" lon="0"><time>2024-05-01T06:00:02Z</time><hr>149</hr></trkpt>)", {148, 149}},
  };
  for (const Case& c : cases) {
    DecodedActivity a = decodeText(std::string("<gpx><trk><trkseg>") + c.points + "</trkseg></trk></gpx>");
    std::vector<double> hr;
    for (const ActivitySample& s : a.records) hr.push_back(s.hr.value_or(-1));
    EXPECT_EQ(hr, c.hr) << c.name;
  }
}

TEST(TextFormats, SportTextIsMadeValidUtf8) {
  // Invalid bytes would make the JSON writer fail; they become U+FFFD.
  const std::pair<std::string, std::string> cases[] = {
      {"<gpx><trk><type>Run\xFF</type></trk></gpx>", "Run\xEF\xBF\xBD"},
      {"<gpx><trk><type>L\xC3\xA4ufe \xE2\x82</type></trk></gpx>", "L\xC3\xA4ufe \xEF\xBF\xBD"},
      {"<TrainingCenterDatabase><Activity Sport=\"\xED\xA0\x80x\">", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBDx"},
  };
  for (const auto& [file, sport] : cases) EXPECT_EQ(decodeText(file).sport.value_or(""), sport) << file;
}

TEST(TextFormats, GpxWithoutTimesHasNoSamples) {
  DecodedActivity a = decodeText("<gpx><trk><trkseg><trkpt lat=\"1\" lon=\"2\"><ele>3</ele></trkpt></trkseg></trk></gpx>");
  EXPECT_TRUE(a.records.empty());
  EXPECT_FALSE(a.start.has_value());
}

TEST(TextFormats, FormatIsDetectedFromTheBytes) {
  struct Case {
    std::string bytes;
    const char* error;  // nullptr: decodes
  } cases[] = {
      {"\xEF\xBB\xBF<?xml version=\"1.0\"?>\n<gpx\n creator=\"x\"></gpx>", nullptr},
      {"<Gpx>", nullptr},
      {"<trainingcenterdatabase>", nullptr},
      {"<gpxdata></gpxdata>", "not a FIT, GPX or TCX file"},
      {"", "not a FIT, GPX or TCX file"},
      {"\x1F\x8B\x08\x00 gzip bytes", "not a FIT, GPX or TCX file"},
      {std::string(2048, ' ') + "<gpx>", "not a FIT, GPX or TCX file"},  // past the first 2048 bytes
      {std::string("\x0C\x10\x00\x00\x00\x00\x00\x00.FIT", 12), "not a FIT file"},  // no room for data
      {std::string("\x0D\x10\x00\x00\x00\x00\x00\x00.FIT\x00\x00\x00\x00", 16), "not a FIT file"},  // header size 13
  };
  for (const Case& c : cases) {
    auto decoded = decodeActivityFile(bytesOf(c.bytes));
    if (c.error) {
      ASSERT_FALSE(decoded.has_value()) << c.bytes;
      EXPECT_EQ(decoded.error(), c.error) << c.bytes;
    } else {
      EXPECT_TRUE(decoded.has_value()) << c.bytes;
    }
  }
}

}  // namespace
}  // namespace tarvolen::decoding
