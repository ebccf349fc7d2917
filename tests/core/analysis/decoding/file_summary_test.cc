// Summaries of decoded files, the sport type names and the distance series.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/analysis/decoding/date_time_text.h"
#include "core/analysis/decoding/decode_activity_file.h"
#include "core/analysis/decoding/distance_series.h"
#include "core/analysis/decoding/file_summary.h"
#include "core/analysis/decoding/sport_type.h"
#include "tests/core/analysis/decoding/fixture_files.h"

namespace tarvolen::decoding {
namespace {

// Every field but the time keeps its default, so each case below sets only the figures it tests.
ActivitySample at(long long t) { return ActivitySample{.t = t}; }

// Record times are seconds after the start, so the cases share one parsed start instant and vary
// only their samples.
DecodedActivity startingAt(const char* instant, std::vector<ActivitySample> samples) {
  DecodedActivity a;
  a.start = parseDateTime(instant);
  a.records = std::move(samples);
  return a;
}

// On a failed summary the expectation prints the error and a default summary comes back, so the
// remaining checks of that case fail instead of the test stopping. The error is read only when
// there is one.
FileSummary summaryOf(const DecodedActivity& a, long long zoneOffsetS = 0) {
  auto s = summarizeActivityFile(a, zoneOffsetS);
  EXPECT_TRUE(s.has_value()) << (s ? "" : s.error());
  return s.value_or(FileSummary{});
}

// In the first case the steps are 5, 15 and 5 s. The 15 s step is dropped, giving 10 s moving of
// 25 s elapsed, while in the third case 10 s steps still count in full.
TEST(FileSummary, MovingTimeLeavesOutGapsAndStandingStill) {
  struct Case {
    const char* name;
    std::vector<ActivitySample> samples;
    long long moving;
    long long elapsed;
  };
  // The slow sample keeps the time order at 2 s. Of the three 1 s steps in its case one is left
  // out, so 0.4 m/s counts as standing still while 0.5 m/s counts as moving.
  ActivitySample slow = at(2);
  slow.speedMps = 0.4;
  ActivitySample brisk = at(3);
  brisk.speedMps = 0.5;
  // A single 30 s step is longer than the dropped 15 s gap, so no step counts, and moving time
  // then falls back to the elapsed 30 s. No samples give zero for both.
  const Case cases[] = {
      {"a 15 s gap", {at(0), at(5), at(20), at(25)}, 10, 25},
      {"a sample at 0.4 m/s", {at(0), at(1), slow, brisk}, 2, 3},
      {"10 s steps count", {at(0), at(10), at(20)}, 20, 20},
      {"nothing moving: elapsed", {at(0), at(30)}, 30, 30},
      {"no samples", {}, 0, 0},
  };
  for (const Case& c : cases) {
    FileSummary s = summaryOf(startingAt("2024-05-01T06:00:00Z", c.samples));
    EXPECT_EQ(s.movingTimeS, c.moving) << c.name;
    EXPECT_EQ(s.elapsedTimeS, c.elapsed) << c.name;
  }
}

TEST(FileSummary, ElevationGainHasA2MetreHysteresis) {
  // The times are 0 to 5 s, taken from the number of samples already pushed.
  std::vector<ActivitySample> samples;
  for (double alt : {100.0, 101.0, 101.5, 102.5, 101.0, 103.0}) {
    ActivitySample s = at(static_cast<long long>(samples.size()));
    s.altitudeM = alt;
    samples.push_back(s);
  }
  EXPECT_DOUBLE_EQ(elevationGainM(samples).value_or(-1), 4.5);  // 2.5 (102.5 − 100) and 2 (103 − 101)
  EXPECT_EQ(summaryOf(startingAt("2024-05-01T06:00:00Z", samples)).elevationGainM, 5);  // rounded
  // Samples without altitude yield no gain at all rather than a gain of zero.
  EXPECT_FALSE(elevationGainM(std::vector<ActivitySample>{at(0), at(1)}).has_value());
}

TEST(FileSummary, FiguresFromSamples) {
  std::vector<ActivitySample> samples;
  const double hrs[] = {25, 140, 151, 150};
  const double cadences[] = {0, 80, 81, 81};
  for (int i = 0; i < 4; ++i) {
    // Samples 2 s apart, each adding 7.77 m, give times 0 to 6 and a last distance of 23.31 m. No
    // step is a gap, so all 6 s count as moving.
    ActivitySample s = at(i * 2);
    s.distanceM = i * 7.77;
    s.hr = hrs[i];
    s.cadence = cadences[i];
    samples.push_back(s);
  }
  FileSummary s = summaryOf(startingAt("2024-05-01T06:00:00Z", samples));
  // No sport is set on the activity, so the type falls back to Workout, as sportTypeOf does for a
  // null text below.
  EXPECT_EQ(s.sportType, "Workout");
  EXPECT_DOUBLE_EQ(s.distanceM.value_or(-1), 23.3);  // 23.31 to 0.1 m
  EXPECT_EQ(s.movingTimeS, 6);
  EXPECT_EQ(s.avgHr, 147);  // (140 + 151 + 150) / 3, the 25 bpm left out
  EXPECT_EQ(s.maxHr, 151);
  EXPECT_EQ(s.avgCadence, 81);  // (80 + 81 + 81) / 3 rounded, the 0 left out
  EXPECT_DOUBLE_EQ(s.avgSpeedMps.value_or(-1), 23.31 / 6);  // unrounded distance
  // No sample carries an altitude, so the gain stays empty.
  EXPECT_FALSE(s.elevationGainM.has_value());
}

// The file's totals replace what the samples would give. The records span only 100 s, yet elapsed
// time comes from the totals' 400.5 s, rounded to 401, and moving time from the timer's 299.6 s,
// rounded to 300.
TEST(FileSummary, TotalsWinOverSamples) {
  DecodedActivity a = startingAt("2024-05-01T06:00:00Z", {at(0), at(5), at(100)});
  a.totals = ActivityTotals{.distanceM = 1000.04, .timerS = 299.6, .elapsedS = 400.5, .ascentM = 12,
                            .avgHr = 0, .maxHr = 170, .avgCadence = 88};
  FileSummary s = summaryOf(a);
  EXPECT_DOUBLE_EQ(s.distanceM.value_or(-1), 1000);
  EXPECT_EQ(s.movingTimeS, 300);
  EXPECT_EQ(s.elapsedTimeS, 401);
  EXPECT_EQ(s.elevationGainM, 12);
  // A total average heart rate of 0 is kept as given, unlike a low sample reading, which averaging
  // over samples leaves out.
  EXPECT_EQ(s.avgHr, 0);
  EXPECT_EQ(s.maxHr, 170);
  EXPECT_EQ(s.avgCadence, 88);
  // Average speed divides the unrounded total distance by the rounded moving time of 300 s.
  EXPECT_DOUBLE_EQ(s.avgSpeedMps.value_or(-1), 1000.04 / 300);
}

// In the third case a −3 h offset moves 02:30:59.900 back across the year boundary, and the
// fraction is dropped rather than rounded up. The fourth case lands on the leap day.
TEST(FileSummary, LocalStartUsesTheFileOffsetElseTheComputerZone) {
  struct Case {
    const char* start;
    std::optional<long long> fileOffset;
    long long zoneOffset;
    const char* local;
  } cases[] = {
      {"2024-05-01T06:00:00Z", 3600, -18000, "2024-05-01T07:00:00"},
      {"2024-05-01T06:00:00Z", std::nullopt, -18000, "2024-05-01T01:00:00"},
      {"2024-01-01T02:30:59.900Z", -10800, 0, "2023-12-31T23:30:59"},
      {"2024-02-28T23:00:00Z", std::nullopt, 7200, "2024-02-29T01:00:00"},
  };
  for (const Case& c : cases) {
    DecodedActivity a = startingAt(c.start, {at(0)});
    a.localOffsetS = c.fileOffset;
    EXPECT_EQ(summaryOf(a, c.zoneOffset).startLocal, c.local) << c.start;
  }
}

TEST(FileSummary, FailsWithoutStart) {
  // A default activity has no start, so the summary refuses it with this exact text.
  auto s = summarizeActivityFile(DecodedActivity{}, 0);
  ASSERT_FALSE(s.has_value());
  EXPECT_EQ(s.error(), "the file has no start time");

  // A FIT file whose records carry no timestamps.
  auto decoded = decodeActivityFile(testing::readActivityFixture("fit/DeveloperData.fit"));
  // The decoder still succeeds on this file, and every record time is left at 0; it is the summary
  // that refuses it.
  ASSERT_TRUE(decoded.has_value());
  EXPECT_FALSE(decoded->start.has_value());
  for (const ActivitySample& sample : decoded->records) EXPECT_EQ(sample.t, 0);
  EXPECT_EQ(summarizeActivityFile(*decoded, 0).error(), "the file has no start time");
}

TEST(FileSummary, OfAFitRun) {
  auto decoded = decodeActivityFile(testing::readActivityFixture("fit/activity-small-fenix2-run.fit"));
  ASSERT_TRUE(decoded.has_value());
  // A zone offset of −99999 s would show in the result if it were used, so the expected 16:45:08
  // shows the file's own offset wins.
  FileSummary s = summaryOf(*decoded, -99999);
  EXPECT_EQ(s.startLocal, "2015-08-15T16:45:08");  // 14:45:08Z and the file's +2 h
  EXPECT_EQ(s.sportType, "Run");
  EXPECT_DOUBLE_EQ(s.distanceM.value_or(-1), 9008.2);
  EXPECT_EQ(s.movingTimeS, 2832);
  EXPECT_EQ(s.elapsedTimeS, 2832);
  EXPECT_EQ(s.elevationGainM, 64);
  EXPECT_EQ(s.avgHr, 154);  // no session average: 432366 bpm over 2808 samples
  EXPECT_EQ(s.avgCadence, 81);
}

// Numeric sport texts are mapped too: "1" and "9" to Run and "2" to Ride. "12", an empty text,
// null and unrecognised names give Workout, and case and separators vary among the named forms.
TEST(SportType, NamesFromFileSportTexts) {
  const std::pair<std::optional<std::string>, const char*> cases[] = {
      {"trail_running", "TrailRun"}, {"Running", "Run"},       {"1", "Run"},
      {"9", "Run"},                  {"Biking", "Ride"},       {"2", "Ride"},
      {"cycling", "Ride"},           {"VirtualRide", "VirtualRide"}, {"indoor_cycling", "VirtualRide"},
      {"Mountain Biking", "MountainBikeRide"}, {"gravel-cycling", "GravelRide"}, {"swimming", "Swim"},
      {"walking", "Walk"},           {"hiking", "Hike"},       {"strength_training", "WeightTraining"},
      {"training", "WeightTraining"}, {"generic", "Workout"}, {"", "Workout"},
      {std::nullopt, "Workout"},     {"12", "Workout"},        {"fitnessEquipment", "Workout"},
  };
  // A null sport is printed as (null) in a failure message.
  for (const auto& [sport, type] : cases) EXPECT_EQ(sportTypeOf(sport), type) << sport.value_or("(null)");
}

TEST(DistanceSeries, KeepsPointsLaterInTimeAndNotShorter) {
  auto sample = [](long long t, std::optional<double> d, std::optional<double> hr = std::nullopt) {
    ActivitySample s = at(t);
    s.distanceM = d;
    s.hr = hr;
    s.altitudeM = 5;
    return s;
  };
  // The kept points are (1, 0), (2, 10), (4, 10) and (5, 12). The first sample has no distance,
  // (1, 3) repeats time 1, (3, 9) goes back in distance and the last (4, 20) goes back in time.
  // (4, 10) stays because an equal distance is not shorter.
  std::vector<ActivitySample> samples = {
      sample(0, std::nullopt), sample(1, 0, 120), sample(1, 3),  sample(2, 10),
      sample(3, 9),            sample(4, 10, 130), sample(5, 12), sample(4, 20),
  };
  std::vector<DistancePoint> series = distanceSeries(samples);
  ASSERT_EQ(series.size(), 4u);
  const double ts[] = {1, 2, 4, 5};
  const double ds[] = {0, 10, 10, 12};
  for (std::size_t i = 0; i < series.size(); ++i) {
    EXPECT_EQ(series[i].t, ts[i]) << i;
    EXPECT_EQ(series[i].d, ds[i]) << i;
    EXPECT_EQ(series[i].alt, 5) << i;
  }
  // Heart rate comes only from the kept sample itself, so the point at t 2, whose sample had none,
  // has none.
  EXPECT_EQ(series[0].hr, 120);
  EXPECT_EQ(series[2].hr, 130);
  EXPECT_FALSE(series[1].hr.has_value());
}

}  // namespace
}  // namespace tarvolen::decoding
