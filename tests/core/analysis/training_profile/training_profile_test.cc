// The training profile and quality levels from runs with hand-made metrics:
// durability from the median drift and fade, speed and threshold from best
// efforts against the goal's VDOT, and the limiter of the goal's distance.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/analysis/training_profile/training_profile.h"

namespace tarvolen::profile {
namespace {

// Builds a run starting at 07:00 on the given date, with km turned into metres and movingS as the
// moving time in seconds.
load::Activity run(std::string id, std::string date, std::string name, double km, double movingS) {
  load::Activity a;
  a.id = std::move(id);
  a.startLocal = date + "T07:00:00";
  a.sport = load::SportGroup::Run;
  a.name = std::move(name);
  a.distanceM = km * 1000;
  a.movingTimeS = movingS;
  return a;
}

// Metrics with only the decoupling and fade percentages set; either one can be absent.
metrics::ActivityMetrics drift(std::optional<double> decoupling, std::optional<double> fade) {
  metrics::ActivityMetrics m;
  m.decouplingPct = decoupling;
  m.fadePct = fade;
  return m;
}

// Profiles the runs over a 91-day window ending 2026-03-31. The goal comes from a target time and
// distance, so 10800 s over 42195 m is the 3:00 marathon, with an 84-day shape window.
TrainingProfile profileOf(const std::vector<load::Activity>& runs, const heart_rate::MetricsCache& metrics,
                          double targetS, double distanceM) {
  return trainingProfile({.activities = runs,
                          .metrics = &metrics,
                          .date = "2026-03-31",
                          .windowDays = 91,
                          .goal = fitness::goalNeeds(targetS, distanceM),
                          .shapeWindowDays = 84});
}

TEST(TrainingProfile, DurabilityFromMedianDriftAndFade) {
  struct Row {
    double drift, fade, level;
  };
  // The fade penalty comes after the 0–100 limit, so the level can fall below 0.
  for (Row row : {Row{4.0, -2, 100}, Row{7.5, -5, 65}, Row{14, -6, -5}}) {
    std::vector<load::Activity> runs = {run("a", "2026-03-20", "Long", 22, 7200)};
    heart_rate::MetricsCache metrics = {{"a", drift(row.drift, row.fade)}};
    TrainingProfile p = profileOf(runs, metrics, 10800, 42195);
    // items[2] is durability. The three rows cover a level at the top (100), one in the middle
    // (65) and one below zero (−5).
    const ProfileItem& d = p.items[2];
    ASSERT_EQ(d.area, Quality::Durability);
    EXPECT_EQ(d.pct, row.level) << "drift " << row.drift << " fade " << row.fade;
  }
}

TEST(TrainingProfile, TextsAndLimiter) {
  // Run d has no metrics entry, and "old" is dated 91 days before the profile date.
  std::vector<load::Activity> runs = {run("a", "2026-03-10", "Parkrun", 5, 1200), run("b", "2026-03-20", "Tempo", 12, 3600),
                                      run("c", "2026-03-25", "Long", 24, 8000), run("d", "2026-03-28", "Easy", 8, 2900),
                                      run("old", "2025-12-30", "Old 5K", 5, 1000)};
  heart_rate::MetricsCache metrics;
  metrics["a"].bestDistances = {{1000, 220}, {5000, 1200}};
  // Each best duration reads as seconds then metres: 7000 m in 1800 s and 12000 m in 3600 s.
  metrics["b"].bestDurations = {{1800, 7000, std::nullopt}, {3600, 12000, std::nullopt}};
  metrics["c"] = drift(8.0, -4.0);
  metrics["old"].bestDistances = {{5000, 1000}};  // 91 days back: outside the window
  TrainingProfile p = profileOf(runs, metrics, 10800, 42195);

  // a, b and c have metrics and lie in the window. d lies in the window without metrics. "old" is
  // counted in neither total.
  EXPECT_EQ(p.runsWithMetrics, 3);
  EXPECT_EQ(p.runsWithoutMetrics, 1);
  // 5 km in 20:00 is VDOT 49.8; the 3:00 marathon needs 53.5 -> 93 %.
  EXPECT_EQ(p.items[0].shown, "VDOT 49.8 · best 5 km in 20:00 (4:00/km)");
  // 49.8 / 53.5 ≈ 0.931, shown as 93.
  EXPECT_EQ(p.items[0].pct, 93);
  EXPECT_EQ(p.items[0].evidence, std::vector<std::string>{"10 Mar 2026 · Parkrun"});
  // 7 km in 30 minutes (VDOT 46.9, 88 % of 53.5) beats 12 km in 60 minutes (VDOT 40.6).
  EXPECT_EQ(p.items[1].shown, "VDOT 46.9 · 4:17/km held for 30′");
  // 46.9 / 53.5 ≈ 0.877, shown as 88.
  EXPECT_EQ(p.items[1].pct, 88);
  EXPECT_EQ(p.items[2].shown,
            "HR drift 8.0 % (median of 1 steady runs ≥ 60′) · pace −4.0 % in the last third of 1 runs ≥ 20 km");
  EXPECT_EQ(p.items[2].pct, 65);  // 70 − round(1 × 5)
  EXPECT_EQ(p.items[2].evidence, std::vector<std::string>{"25 Mar 2026 · drift 8.0 %"});
  EXPECT_EQ(p.items[3].needed, "92 km/week and long runs of ~31 km (marathon shape at goal level)");
  // This evidence uses the ISO date and the distance, unlike the "25 Mar 2026" form of the items
  // above.
  EXPECT_EQ(p.items[3].evidence, std::vector<std::string>{"2026-03-25 · 24 km"});
  // Endurance is lowest and decides a marathon: it is the limiter.
  ASSERT_TRUE(p.limiter.has_value());
  EXPECT_EQ(p.items[*p.limiter].area, Quality::Endurance);
  // The limiter and the first ranked item agree on the area.
  EXPECT_EQ(p.items[p.ranked.front()].area, Quality::Endurance);
}

TEST(TrainingProfile, DurabilityIsNoLimiterOfATenK) {
  std::vector<load::Activity> runs = {run("a", "2026-03-20", "Long", 22, 7200)};
  heart_rate::MetricsCache metrics = {{"a", drift(11, std::nullopt)}};
  // For a 10K goal (2400 s over 10000 m), drift 11 with no fade gives 40. The shown text drops the
  // fade part, and durability is not the limiter. No best distances leave speed without a value.
  TrainingProfile p = profileOf(runs, metrics, 2400, 10000);
  EXPECT_EQ(p.items[2].pct, 40);
  EXPECT_EQ(p.items[2].shown, "HR drift 11.0 % (median of 1 steady runs ≥ 60′)");
  EXPECT_FALSE(p.limiter.has_value());
  EXPECT_EQ(p.items[0].shown, "no fast efforts with a file");
  EXPECT_EQ(p.items[3].needed.substr(0, 30), "17 % of a marathon's shape (RU");
}

TEST(QualityLevels, SpeedFromOneKmAndVo2maxFromThreeFiveOrTwelveMinutes) {
  std::vector<load::Activity> runs = {run("a", "2026-03-10", "Track", 8, 2400), run("b", "2026-03-20", "Race", 5, 1200)};
  heart_rate::MetricsCache metrics;
  metrics["a"].bestDistances = {{1000, 210}, {3000, 700}};
  metrics["a"].bestDurations = {{720, 3000, std::nullopt}};
  metrics["b"].bestDistances = {{5000, 1200}};
  // The VDOT is given directly here, so pct is the effort's VDOT over 50: 49.8 → 99.6 and 49.4 →
  // 98.8.
  QualityLevels l = qualityLevels(runs, metrics, "2026-03-31", 50);
  EXPECT_EQ(l.speed.shown.substr(0, 5), "VDOT ");
  EXPECT_TRUE(l.speed.shown.ends_with(" · best 1 km"));
  EXPECT_EQ(l.speed.date, "2026-03-10");
  // 5 km in 20:00 (VDOT 49.8) beats 3 km in 11:40 (49.4) and 3000 m in 12 minutes (47.9).
  EXPECT_EQ(l.vo2max.shown, "VDOT 49.8 · best 5 km");
  EXPECT_EQ(l.vo2max.pct, 99.6);
  EXPECT_EQ(l.speed.pct, 98.8);  // 1 km in 3:30, VDOT 49.4
  // With no runs, speed has no pct and vo2max shows the "no fast efforts" text.
  QualityLevels none = qualityLevels({}, metrics, "2026-03-31", 50);
  EXPECT_FALSE(none.speed.pct.has_value());
  EXPECT_EQ(none.vo2max.shown, "no fast efforts with a file");
}

}  // namespace
}  // namespace tarvolen::profile
