// The texts the two heart-rate cards compute, from a small history: tests on
// 1 March (LTHR 168) and 1 June (LTHR 170), a measured maximum of 192 with
// 190 in the settings, easy runs that drift, and a race for context.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/analysis/heart_rate/time_in_zones_card.h"
#include "core/analysis/heart_rate/zones_card.h"

namespace tarvolen::heart_rate {
namespace {

// Every run starts at 07:00 local on its date, is grouped as running, and takes its distance in
// km. Heart rate and the other fields stay unset unless set afterwards.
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

// bins must be non-empty and sorted by bpm: the histogram spans the first to the last bpm, with
// zeros in between. For example, {{150, 600}, {160, 300}} gives from 150 and eleven slots, with
// 600 in slot 0 and 300 in slot 10.
metrics::ActivityMetrics withHist(std::vector<std::pair<int, double>> bins) {
  metrics::ActivityMetrics m;
  int from = bins.front().first, to = bins.back().first;
  m.hrHist = metrics::HeartRateHistogram{from, std::vector<double>(to - from + 1, 0)};
  for (auto [bpm, s] : bins) m.hrHist->s[bpm - from] = s;
  return m;
}

// Joins the text pieces of a rich text.
std::string joined(const Json& pieces) {
  std::string out;
  for (const Json& p : pieces) out += p["text"].get<std::string>();
  return out;
}

// There are two detected tests: t1 with LTHR 168 and 7400 m, and t2 with 170 and 7650 m. Only t2,
// e1 and e0 get metrics, so x and the race have no histogram.
struct History {
  std::vector<load::Activity> activities;
  MetricsCache metrics;
  std::vector<ThresholdTest> tests = {{"2026-03-01", "t1", "30' Test", 168, 7400},
                                      {"2026-06-01", "t2", "Threshold test", 170, 7650}};
  std::vector<records::Race> races;

  History() {
    activities = {run("t1", "2026-03-01", "30' Test", 10, 3000),
                  run("t2", "2026-06-01", "Threshold test", 11, 3300),
                  run("e1", "2026-06-10", "Easy", 10, 3300),
                  run("e0", "2026-04-15", "Easy", 10, 3300),
                  run("x", "2026-06-05", "No watch", 8, 2800),
                  run("race", "2026-05-10", "City 10K", 10, 2500)};
    // back() is the race, the last run listed; reordering the list would move this average to
    // another run.
    activities.back().avgHr = 176;
    metrics["t2"] = withHist({{172, 1800}});
    metrics["e1"] = withHist({{150, 600}, {160, 300}});
    metrics["e0"] = withHist({{140, 900}});
    races = {{.id = "r", .name = "City 10K", .date = "2026-05-10", .lane = "run", .distanceM = 10000,
              .priority = "B", .resultTimeS = 2500}};
  }

  // The input points at this History's metrics, so it must not outlive h. The measured maximum,
  // 192, differs from the 190 in the settings, which the max-HR text and its button below depend
  // on.
  ZonesCardInput zonesInput() const {
    return {.activities = activities,
            .metrics = &metrics,
            .detected = tests,
            .excluded = {},
            .measuredMax = MeasuredMaxHr{192, "h", "2026-05-02", "Hills"},
            .hrMaxSetting = "190",
            .pending = 0,
            .easyFastPace = 300,
            .today = "2026-06-20",
            .races = races};
  }
};

// LTHR 170 comes from the newer test. Zone starts are shares of it rounded to whole bpm: 85 %
// gives 144.5, shown as 145; 90 % gives 153; 95 % gives 161.5, shown as 162.
TEST(ZonesCard, ZonesFromTheLatestTestWithGarminTexts) {
  History h;
  Json card = zonesCard(h.zonesInput());
  EXPECT_EQ(card["state"], "zones");
  EXPECT_EQ(card["title"]["params"], (Json{{"lthr", 170}, {"z2", 145}, {"z3", 153}, {"z4", 162}, {"z5a", 170}}));
  EXPECT_EQ(card["insight"],
            "Easy running stays under 153 bpm. Garmin's default zones put 152\u2013170 bpm in zone 4; for you that's Z2 "
            "to Z5a.");
  EXPECT_EQ(joined(card["subtitle"]),
            "Friel's running zones from your threshold heart rate of 170 bpm (1 Jun 2026 test; 168 at the test "
            "before). Tarvolen can't change your Garmin settings: copy the numbers below.");
  EXPECT_EQ(card["zones"][0]["bpm"], "< 145");
  EXPECT_EQ(card["zones"][4]["bpm"], "170\u2013174");
  EXPECT_EQ(card["zones"][6]["bpm"], "182\u2013192");
  EXPECT_EQ(card["zones"][6]["band"], "Hard");
  // These come from the 190 setting, not the measured 192. 50, 60, 70, 80 and 90 % of 190 give 95,
  // 114, 133, 152 and 171, and each zone ends one below the next.
  EXPECT_EQ(card["garminDefaults"],
            "Garmin's defaults today, from max HR 190: Z1 95\u2013113 \u00b7 Z2 114\u2013132 \u00b7 Z3 133\u2013151 "
            "\u00b7 Z4 152\u2013170 \u00b7 Z5 171\u2013190.");
  EXPECT_EQ(joined(card["garminConnect"]["intro"]),
            "Open your running heart-rate zones, choose zones based on lactate threshold (%LTHR), set the threshold to "
            "170 bpm and the zones to start at:");
  EXPECT_EQ(card["garminConnect"]["rows"][2], (Json{{"zone", "Zone 4"}, {"startsAt", "95 %"}, {"bpm", 162}}));
  EXPECT_EQ(joined(card["maxHr"]["text"]), "Max HR measured: 192 bpm (2 May 2026, Hills) \u00b7 settings say 190.");
  EXPECT_EQ(card["maxHr"]["button"]["label"], "Use 192");
}

// In the last 4 weeks only e1 (10 June) counts, with 300 of its 900 s at 160 bpm, giving 33 %.
// Twelve weeks also take in e0 (15 April), 900 s at 140, so 300 of 1800 s gives 17 %.
TEST(ZonesCard, EasyDriftBannerOverFourAndTwelveWeeks) {
  History h;
  Json drift = zonesCard(h.zonesInput())["drift"];
  EXPECT_EQ(drift["tone"], "warning");  // 300 of 900 s at Z3+
  EXPECT_EQ(joined(drift["text"]),
            "Easy runs, last 4 weeks: 33 % of their time at 153 bpm or more (Z3+), over 1 runs at easy pace \u00b7 last "
            "12 weeks: 17 %. Keep easy days under 153 bpm, even if it means slowing down: that's where the easy share "
            "of your plan comes from.");
}

TEST(ZonesCard, TestsListRacesAndLeavingTestsOut) {
  History h;
  Json tests = zonesCard(h.zonesInput())["tests"];
  EXPECT_EQ(tests["summary"], "2 tests used \u00b7 each run is scored against the test before it");
  EXPECT_EQ(tests["rows"][0]["test"], "1 Jun 2026 Threshold test");
  EXPECT_EQ(tests["rows"][0]["distance"], "7.65");
  EXPECT_EQ(tests["rows"][0]["action"], "Leave out");
  // On 10 May the test in force is t1, so 176 / 168 = 104.8 %, shown as 105 %.
  EXPECT_EQ(tests["races"], "Races, for context: City 10K averaged 176 bpm (105 % of LTHR then).");

  ZonesCardInput in = h.zonesInput();
  // Leaving t2 out falls back to t1's 168. t2 still heads the rows, marked excluded and offering
  // Use.
  in.excluded = {"t2"};
  Json card = zonesCard(in);
  EXPECT_EQ(card["tests"]["summary"], "1 tests used, 1 left out \u00b7 each run is scored against the test before it");
  EXPECT_EQ(card["tests"]["rows"][0]["action"], "Use");
  EXPECT_EQ(card["tests"]["rows"][0]["excluded"], true);
  EXPECT_EQ(card["title"]["params"]["lthr"], 168);

  // Leaving the only test in use out returns the card to its empty state.
  in.excluded = {"t1", "t2"};
  // With both tests left out, the empty state shows.
  card = zonesCard(in);
  EXPECT_EQ(card["state"], "empty");
  EXPECT_EQ(card["text"],
            "No 30\u2032 test with heart rate found yet. Run one (15\u2032 easy, 30\u2032 all-out alone, 10\u2032 easy) "
            "and your zones appear here.");
  in.pending = 3;
  card = zonesCard(in);
  EXPECT_EQ(card["progress"]["text"], "3 of 6 runs read");  // t2, e1, e0 have metrics
}

// In the window are t2 (1800 s at 172), e1 (900 s) and x, which has no metrics. The 600 s at 150
// are easy, while the 300 s at 160 and 1800 s at 172 are moderate. Of 2700 s that makes 22 % and
// 78 %, and 2700 s is the 45′ in the subtitle. Z5a's 1800 s is 67 %.
TEST(TimeInZonesCard, BandsShapeAndSubtitle) {
  History h;
  TimeInZonesInput in{.activities = h.activities,
                      .metrics = &h.metrics,
                      .tests = h.tests,
                      .measuredMax = 192,
                      .today = "2026-06-20",
                      .weeks = 4,
                      .blockKind = model::BlockKind::Base,
                      .blockName = "Spring base"};
  Json card = timeInZonesCard(in);
  EXPECT_EQ(joined(card["insight"]),
            "22 % easy \u00b7 78 % moderate \u00b7 0 % hard: threshold-heavy \u00b7 \u201cSpring base\u201d calls for "
            "pyramidal");
  EXPECT_EQ(card["subtitle"],
            "Running, last 4 weeks: 45\u2032 over 2 runs (1 without heart rate). Each run is scored with the zones of its "
            "time; bpm shown are today's.");
  EXPECT_EQ(card["bars"][4], (Json{{"zone", "Z5a"}, {"bpm", "170\u2013174"}, {"band", "moderate"}, {"seconds", 1800},
                                   {"relative", 1}, {"time", "30\u2032"}, {"share", "67 %"}}));
  // With no tests, the card is null.
  in.tests = {};
  EXPECT_TRUE(timeInZonesCard(in).is_null());
}

}  // namespace
}  // namespace tarvolen::heart_rate
