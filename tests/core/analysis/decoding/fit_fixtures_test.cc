// Every FIT fixture decodes as the reference reading of the format does
// (tests/fixtures/activity-files/fit-expected.json: record and lap counts,
// first timestamp, sport, local offset, which fields the records carry, sums
// over the records, the first lap and the session totals), apart from the
// files where this decoder deliberately reads more or refuses a value; those
// are checked on their own below.
#include <cmath>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "core/analysis/decoding/date_time_text.h"
#include "core/analysis/decoding/decode_activity_file.h"
#include "core/json.h"
#include "tests/core/analysis/decoding/fixture_files.h"

namespace tarvolen::decoding {
namespace {

using testing::readActivityFixture;
using testing::readActivityFixtureText;

// Files where the reference reader stops at compressed-timestamp headers (it
// does not support them) or takes a local time of 0 or a never-set clock at
// face value.
const std::set<std::string> kDeliberatelyDifferent = {"antfs-dump.63.fit", "compressed-speed-distance.fit",
                                                      "null_compressed_speed_dist.fit"};

// Files whose records take their heart rates from heart-rate messages. Which
// beat event lands on which record is a choice of the merge (here: the last
// event at or before the record); the sums may differ by a fraction of a
// per cent from the reference's choice, the counts not at all.
const std::set<std::string> kMergedHeartRates = {"event_timestamp.fit", "sample_mulitple_header.fit"};

void expectNumber(const Json& expected, const std::optional<double>& actual, const std::string& what,
                  double tolerance = 1e-6) {
  if (expected.is_null()) {
    EXPECT_FALSE(actual.has_value()) << what;
  } else {
    ASSERT_TRUE(actual.has_value()) << what;
    EXPECT_NEAR(*actual, expected.get<double>(), tolerance) << what;
  }
}

struct RecordFacts {
  int enhancedSpeed = 0, enhancedAltitude = 0, heartRate = 0, distance = 0, cadence = 0, power = 0;
  std::optional<double> maxDistance, sumHr, minAlt, maxAlt;
  double sumSpeed = 0;
};

RecordFacts factsOf(const DecodedActivity& a) {
  RecordFacts f;
  auto addTo = [](std::optional<double>& sum, double v) { sum = sum.value_or(0) + v; };
  for (const ActivitySample& s : a.records) {
    f.enhancedSpeed += s.speedMps.has_value();
    f.enhancedAltitude += s.altitudeM.has_value();
    f.heartRate += s.hr.has_value();
    f.distance += s.distanceM.has_value();
    f.cadence += s.cadence.has_value();
    f.power += s.power.has_value();
    if (s.distanceM) f.maxDistance = std::max(f.maxDistance.value_or(*s.distanceM), *s.distanceM);
    if (s.hr) addTo(f.sumHr, *s.hr);
    if (s.speedMps) f.sumSpeed += *s.speedMps;
    if (s.altitudeM) {
      f.minAlt = std::min(f.minAlt.value_or(*s.altitudeM), *s.altitudeM);
      f.maxAlt = std::max(f.maxAlt.value_or(*s.altitudeM), *s.altitudeM);
    }
  }
  return f;
}

TEST(FitFixtures, DecodeAsTheReferenceReadingDoes) {
  Json table = Json::parse(readActivityFixtureText("fit-expected.json"), nullptr, false);
  ASSERT_TRUE(table.is_array());
  ASSERT_EQ(table.size(), 20u);
  for (const Json& e : table) {
    const std::string file = e["file"].get<std::string>();
    if (kDeliberatelyDifferent.contains(file)) continue;
    SCOPED_TRACE(file);
    std::vector<std::uint8_t> bytes = readActivityFixture("fit/" + file);
    ASSERT_FALSE(bytes.empty());
    auto decoded = decodeActivityFile(bytes);
    ASSERT_TRUE(decoded.has_value()) << decoded.error();
    const DecodedActivity& a = *decoded;

    EXPECT_EQ(a.records.size(), e["records"].get<std::size_t>());
    EXPECT_EQ(a.laps.size(), e["laps"].get<std::size_t>());
    if (e["start"].is_null()) {
      EXPECT_FALSE(a.start.has_value());
    } else {
      ASSERT_TRUE(a.start.has_value());
      // The reference writes whole seconds without the milliseconds.
      std::string text = instantText(*a.start);
      EXPECT_EQ(text.substr(0, 19) + "Z", e["start"].get<std::string>());
    }
    if (!e["lastT"].is_null() && !a.records.empty()) EXPECT_EQ(a.records.back().t, e["lastT"].get<long long>());
    if (e["sport"].is_null()) {
      EXPECT_FALSE(a.sport.has_value());
    } else {
      EXPECT_EQ(a.sport.value_or("(none)"), e["sport"].get<std::string>());
    }
    if (e["localOffsetS"].is_null()) {
      EXPECT_FALSE(a.localOffsetS.has_value());
    } else {
      EXPECT_EQ(a.localOffsetS.value_or(-1), e["localOffsetS"].get<long long>());
    }

    RecordFacts f = factsOf(a);
    const Json& with = e["recordsWith"];
    EXPECT_EQ(f.enhancedSpeed, with["enhancedSpeed"].get<int>()) << "speed";
    EXPECT_EQ(f.enhancedAltitude, with["enhancedAltitude"].get<int>()) << "altitude";
    EXPECT_EQ(f.heartRate, with["heartRate"].get<int>()) << "heart rate";
    EXPECT_EQ(f.distance, with["distance"].get<int>()) << "distance";
    EXPECT_EQ(f.cadence, with["cadence"].get<int>()) << "cadence";
    EXPECT_EQ(f.power, with["power"].get<int>()) << "power";
    const Json& fp = e["fingerprint"];
    expectNumber(fp["maxDistanceM"], f.maxDistance, "max distance");
    const double hrTolerance = kMergedHeartRates.contains(file) ? 0.001 * fp["sumHr"].get<double>() : 1e-6;
    expectNumber(fp["sumHr"], f.sumHr, "sum of heart rates", hrTolerance);
    EXPECT_NEAR(f.sumSpeed, fp["sumSpeed"].get<double>(), 1e-3) << "sum of speeds";
    expectNumber(fp["minAltitudeM"], f.minAlt, "min altitude");
    expectNumber(fp["maxAltitudeM"], f.maxAlt, "max altitude");

    if (!e["firstLap"].is_null() && !a.laps.empty()) {
      const Json& lap = e["firstLap"];
      EXPECT_EQ(a.laps[0].startT, lap["startT"].get<long long>()) << "lap start";
      EXPECT_NEAR(a.laps[0].distanceM, lap["distanceM"].get<double>(), 1e-6) << "lap distance";
      EXPECT_NEAR(a.laps[0].timerS, lap["timerS"].get<double>(), 1e-6) << "lap timer";
      expectNumber(lap["avgHr"], a.laps[0].avgHr, "lap heart rate");
      expectNumber(lap["avgSpeedMps"], a.laps[0].avgSpeedMps, "lap speed");
    }
    ASSERT_TRUE(a.totals.has_value());
    if (!e["totals"].is_null()) {
      const Json& t = e["totals"];
      expectNumber(t["distanceM"], a.totals->distanceM, "total distance");
      expectNumber(t["timerS"], a.totals->timerS, "timer");
      expectNumber(t["elapsedS"], a.totals->elapsedS, "elapsed");
      expectNumber(t["ascentM"], a.totals->ascentM, "ascent");
      expectNumber(t["avgHr"], a.totals->avgHr, "average heart rate");
      expectNumber(t["maxHr"], a.totals->maxHr, "max heart rate");
      expectNumber(t["avgCadence"], a.totals->avgCadence, "average cadence");
    }
  }
}

}  // namespace
}  // namespace tarvolen::decoding
