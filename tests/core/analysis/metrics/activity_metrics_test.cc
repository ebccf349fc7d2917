// Activity metrics on synthetic runs whose figures are known by hand.
#include <functional>
#include <vector>

#include <gtest/gtest.h>

#include "core/analysis/metrics/activity_metrics.h"
#include "core/analysis/metrics/metrics_json.h"

namespace tarvolen::metrics {
namespace {

using decoding::ActivitySample;
using decoding::DecodedActivity;

// A run sampled every `stepS` seconds up to `lastT`, with the cumulative
// distance and heart rate of each time (heart rate may be missing).
DecodedActivity run(long long lastT, long long stepS, const std::function<double(long long)>& distanceAt,
                    const std::function<std::optional<double>(long long)>& hrAt = [](long long) {
                      return std::optional<double>();
                    }) {
  DecodedActivity a;
  a.start = 1.7e9;
  for (long long t = 0; t <= lastT; t += stepS) {
    a.records.push_back(ActivitySample{.t = t, .distanceM = distanceAt(t), .hr = hrAt(t)});
  }
  return a;
}

// 4:00 per km.
double evenPace(long long t) { return static_cast<double>(t) * 1000.0 / 240.0; }

std::vector<double> bestDistanceKeys(const ActivityMetrics& m) {
  std::vector<double> keys;
  for (const BestDistance& b : m.bestDistances) keys.push_back(b.distanceM);
  return keys;
}

std::vector<double> bestDurationKeys(const ActivityMetrics& m) {
  std::vector<double> keys;
  for (const BestDuration& b : m.bestDurations) keys.push_back(b.durationS);
  return keys;
}

TEST(ActivityMetrics, BestTimeInterpolatesTheUnneededPartOfTheFirstStep) {
  for (long long step : {1, 2, 7}) {
    ActivityMetrics m = computeActivityMetrics(run(1800, step, evenPace));
    ASSERT_GE(m.bestDistances.size(), 2u) << step;
    EXPECT_NEAR(m.bestDistances[0].timeS, 240, 1e-9) << "1000 m at " << step << " s";
    EXPECT_NEAR(m.bestDistances[1].timeS, 720, 1e-9) << "3000 m at " << step << " s";
  }
  // The fastest stretch is found wherever it lies: 3 m/s with a 1000 m surge at 5 m/s.
  ActivityMetrics surge = computeActivityMetrics(run(1000, 1, [](long long t) {
    if (t < 300) return 3.0 * t;
    if (t < 500) return 900 + 5.0 * (t - 300);
    return 1900 + 3.0 * (t - 500);
  }));
  EXPECT_NEAR(surge.bestDistances[0].timeS, 200, 1e-9);
}

TEST(ActivityMetrics, StandardDistancesAndDurationsUpToTheRunsOwn) {
  ActivityMetrics almostTen = computeActivityMetrics(run(2400, 1, [](long long t) { return t * 9990.0 / 2400.0; }));
  EXPECT_EQ(bestDistanceKeys(almostTen), (std::vector<double>{1000, 3000, 5000}));
  ActivityMetrics ten = computeActivityMetrics(run(2400, 1, evenPace));
  EXPECT_DOUBLE_EQ(ten.distanceM, 10000);
  EXPECT_EQ(bestDistanceKeys(ten), (std::vector<double>{1000, 3000, 5000, 10000}));
  EXPECT_NEAR(ten.bestDistances[3].timeS, 2400, 1e-9);
  EXPECT_EQ(bestDurationKeys(ten), (std::vector<double>{180, 720, 1200, 1800}));

  ActivityMetrics short25 = computeActivityMetrics(run(1500, 1, evenPace));
  EXPECT_EQ(bestDurationKeys(short25), (std::vector<double>{180, 720, 1200}));
  EXPECT_FALSE(short25.best30.has_value());
  EXPECT_DOUBLE_EQ(short25.durationS, 1500);
}

TEST(ActivityMetrics, BestDurationTakesTheFirstLongestWindowAndItsHeartRate) {
  // 3 m/s, then 180 s at 4 m/s from t = 100; heart rate 140, 170 in the fast part.
  ActivityMetrics m = computeActivityMetrics(run(
      720, 1,
      [](long long t) {
        if (t < 100) return 3.0 * t;
        if (t < 280) return 300 + 4.0 * (t - 100);
        return 1020 + 3.0 * (t - 280);
      },
      [](long long t) { return std::optional<double>(t >= 100 && t <= 280 ? 170 : 140); }));
  ASSERT_FALSE(m.bestDurations.empty());
  const BestDuration& b = m.bestDurations[0];
  EXPECT_DOUBLE_EQ(b.distanceM, 720);
  // The window 100..280 holds 181 points at 170 bpm.
  EXPECT_DOUBLE_EQ(b.avgHr.value_or(-1), 170);
  ASSERT_EQ(m.bestDurations.size(), 2u);
  EXPECT_FALSE(computeActivityMetrics(run(720, 1, evenPace)).bestDurations[0].avgHr.has_value());
}

TEST(ActivityMetrics, SteadinessAndDecoupling) {
  auto steadyHr = [](long long t) { return std::optional<double>(t <= 2400 ? 150 : 165); };
  // 70 minutes at an even pace, heart rate every second: 9.1 % decoupling.
  ActivityMetrics drift = computeActivityMetrics(run(4200, 1, evenPace, steadyHr));
  EXPECT_TRUE(drift.steady);
  EXPECT_DOUBLE_EQ(drift.decouplingPct.value_or(-1), 9.1);
  // The same with a heart rate only every 10 s: about 360 points, too few.
  ActivityMetrics sparse = computeActivityMetrics(
      run(4200, 1, evenPace, [&](long long t) { return t % 10 == 0 ? steadyHr(t) : std::nullopt; }));
  EXPECT_TRUE(sparse.steady);
  EXPECT_FALSE(sparse.decouplingPct.has_value());
  // Minutes alternating between 2.5 and 3.5 m/s vary by 17 %: not steady.
  ActivityMetrics uneven = computeActivityMetrics(run(
      4200, 1,
      [](long long t) {
        long long minute = t / 60;
        double whole = 60 * (2.5 * ((minute + 1) / 2) + 3.5 * (minute / 2));
        return whole + (minute % 2 == 0 ? 2.5 : 3.5) * static_cast<double>(t % 60);
      },
      steadyHr));
  EXPECT_FALSE(uneven.steady);
  EXPECT_FALSE(uneven.decouplingPct.has_value());
  // Under an hour: no decoupling even when steady.
  EXPECT_FALSE(computeActivityMetrics(run(3500, 1, evenPace, steadyHr)).decouplingPct.has_value());
}

TEST(ActivityMetrics, FadeOfTheLastThirdFrom20Km) {
  // 14 km at 4 m/s, then 7 km at 3.6 m/s.
  ActivityMetrics slowed = computeActivityMetrics(
      run(5445, 1, [](long long t) { return t <= 3500 ? 4.0 * t : 14000 + 3.6 * (t - 3500); }));
  EXPECT_DOUBLE_EQ(slowed.fadePct.value_or(0), -10);
  ActivityMetrics short199 = computeActivityMetrics(run(4975, 1, [](long long t) { return 4.0 * t; }));
  EXPECT_DOUBLE_EQ(short199.distanceM, 19900);
  EXPECT_FALSE(short199.fadePct.has_value());
  EXPECT_DOUBLE_EQ(computeActivityMetrics(run(5000, 1, [](long long t) { return 4.0 * t; })).fadePct.value_or(-1), 0);
}

TEST(ActivityMetrics, HeartRateHistogramAndFiveSecondMaximum) {
  // 150 bpm each second, a 200 bpm spike at 50 s, sensor errors of 240 and 35 bpm.
  ActivityMetrics m = computeActivityMetrics(run(100, 1, evenPace, [](long long t) {
    if (t == 50) return std::optional<double>(200);
    if (t == 60) return std::optional<double>(240);
    if (t == 70) return std::optional<double>(35);
    return std::optional<double>(150);
  }));
  ASSERT_TRUE(m.hrHist.has_value());
  EXPECT_EQ(m.hrHist->from, 150);
  ASSERT_EQ(m.hrHist->s.size(), 51u);
  EXPECT_DOUBLE_EQ(m.hrHist->s[0], 97);  // 100 seconds less the spike and the two errors
  EXPECT_DOUBLE_EQ(m.hrHist->s[50], 1);
  EXPECT_DOUBLE_EQ(m.hrHist->s[25], 0);
  EXPECT_EQ(m.hrMax5s, 158);  // (5 × 150 + 200) / 6, not the spike

  // Steps over 5 s add only 5 s; bpm are rounded into bins.
  DecodedActivity gappy = run(20, 10, evenPace, [](long long t) { return std::optional<double>(t == 0 ? 149.6 : 151.4); });
  ActivityMetrics g = computeActivityMetrics(gappy);
  ASSERT_TRUE(g.hrHist.has_value());
  EXPECT_EQ(g.hrHist->from, 150);
  EXPECT_EQ(g.hrHist->s, (std::vector<double>{5, 5}));
  EXPECT_FALSE(g.hrMax5s.has_value());  // no window of 3 points within 5 s

  ActivityMetrics none = computeActivityMetrics(run(100, 1, evenPace, [](long long) { return std::optional<double>(35); }));
  EXPECT_FALSE(none.hrHist.has_value());
  EXPECT_FALSE(none.hrMax5s.has_value());
}

TEST(ActivityMetrics, BestThirtyMinutes) {
  // 10 minutes at 3 m/s, then 30 minutes at 4 m/s.
  auto distance = [](long long t) { return t <= 600 ? 3.0 * t : 1800 + 4.0 * (t - 600); };
  ActivityMetrics m = computeActivityMetrics(run(2400, 1, distance, [](long long t) {
    return std::optional<double>(t < 1200 ? 140 : 160.04);
  }));
  ASSERT_TRUE(m.best30.has_value());
  EXPECT_DOUBLE_EQ(m.best30->startS, 600);
  EXPECT_DOUBLE_EQ(m.best30->distanceM, 7200);
  EXPECT_DOUBLE_EQ(m.best30->hrLast20.value_or(-1), 160);  // 1201 points from 1200 s to 2400 s
  ActivityMetrics sparse = computeActivityMetrics(
      run(2400, 1, distance, [](long long t) { return t % 10 == 0 ? std::optional<double>(160) : std::nullopt; }));
  ASSERT_TRUE(sparse.best30.has_value());
  EXPECT_FALSE(sparse.best30->hrLast20.has_value());  // 121 points, 300 needed
}

TEST(ActivityMetrics, EmptyAndShortFilesGiveEmptyFigures) {
  for (const DecodedActivity& a : {DecodedActivity{}, run(0, 1, evenPace), run(30, 1, [](long long) { return 0.0; })}) {
    ActivityMetrics m = computeActivityMetrics(a);
    EXPECT_TRUE(m.bestDistances.empty());
    EXPECT_TRUE(m.bestDurations.empty());
    EXPECT_FALSE(m.steady);
    EXPECT_FALSE(m.decouplingPct.has_value());
    EXPECT_FALSE(m.fadePct.has_value());
    EXPECT_FALSE(m.best30.has_value());
  }
}

TEST(ActivityMetrics, AClockJumpOfDecadesIsOneLongStep) {
  // Garbage timestamps in a damaged file: 30 minutes of running, then one
  // sample 60 years later. Minute speeds are taken over the points, not
  // over every minute of the gap.
  DecodedActivity a = run(1800, 1, evenPace);
  a.records.push_back(ActivitySample{.t = 2'000'000'000, .distanceM = 7600});
  ActivityMetrics m = computeActivityMetrics(a);
  EXPECT_DOUBLE_EQ(m.durationS, 2'000'000'000);
  EXPECT_TRUE(m.steady);  // 30 minutes at 4:00/km; the jump's speed is far below 1 m/s
  ASSERT_EQ(m.bestDurations.size(), 4u);  // no window spans 3528..3600 s
  EXPECT_DOUBLE_EQ(m.bestDurations[3].distanceM, 7500);
}

TEST(ActivityMetricsRecord, HasExactlyItsKeysAndTheVersionRule) {
  Json j = toJson(computeActivityMetrics(DecodedActivity{}));
  std::vector<std::string> keys;
  for (const auto& [key, value] : j.items()) keys.push_back(key);
  EXPECT_EQ(keys, (std::vector<std::string>{"version", "durationS", "distanceM", "bestDistances", "bestDurations",
                                            "decouplingPct", "steady", "fadePct", "hrHist", "hrMax5s", "best30"}));
  EXPECT_EQ(j["version"], 2);
  EXPECT_TRUE(j["hrHist"].is_null());

  const std::string stored = j.dump();
  EXPECT_TRUE(usableStoredMetrics(2, stored).has_value());
  EXPECT_FALSE(usableStoredMetrics(1, stored).has_value());
  EXPECT_FALSE(usableStoredMetrics(3, stored).has_value());
  EXPECT_FALSE(usableStoredMetrics(2, "{\"version\": 2,").has_value());
  EXPECT_FALSE(usableStoredMetrics(2, "").has_value());
  EXPECT_FALSE(usableStoredMetrics(2, "[1]").has_value());
}

}  // namespace
}  // namespace tarvolen::metrics
