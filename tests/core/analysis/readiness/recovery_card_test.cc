// The texts of the recovery card from a small Garmin history ending on
// 31 March 2026: 60 days of resting heart rate at 48 then a week at 53,
// nightly HRV with Garmin's balanced range and one dip below it, short sleep
// and a Body Battery steady at 99–100.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/analysis/readiness/recovery_card.h"
#include "core/calendar/dates.h"

namespace tarvolen::readiness {
namespace {

std::vector<records::HealthDay> history() {
  std::vector<records::HealthDay> days;
  calendar::Day last = *calendar::parseDate("2026-03-31");
  for (int back = 60; back >= 0; --back) {
    records::HealthDay d;
    d.date = calendar::toIso(calendar::addDays(last, -back));
    d.restingHr = back <= 6 ? 53 : 48;
    d.hrvNight = 60;
    d.hrvWeekly = back == 10 || back == 9 || back == 4 ? 45 : 60;  // two dips: 2 days, then 1 day
    d.hrvStatus = "BALANCED";
    d.hrvLow = 50;
    d.hrvHigh = 70;
    d.sleepS = back <= 6 ? 6 * 3600 : 8 * 3600;
    d.sleepScore = back <= 6 ? 70 : std::optional<double>();
    d.bodyBatteryMax = back % 2 ? 99 : 100;
    days.push_back(d);
  }
  return days;
}

TEST(RecoveryCard, TilesCompareTheWeekWithTheUsual) {
  std::vector<records::HealthDay> days = history();
  Json card = recoveryCard({.days = days, .date = "2026-03-31", .part = CardPart::Tiles});
  EXPECT_EQ(card["title"], "Recovery today");
  EXPECT_EQ(card["subtitle"],
            "From your Garmin watch · 7-day averages compared with your usual (days 8–60) · trends, not a diagnosis");
  EXPECT_TRUE(card["periods"].is_null());
  EXPECT_FALSE(card.contains("charts"));
  const Json& tiles = card["tiles"];
  ASSERT_EQ(tiles.size(), 4u);
  EXPECT_EQ(tiles[0]["value"], "53");
  EXPECT_EQ(tiles[0]["note"]["text"], "▲ 5 bpm vs your usual (48)");
  EXPECT_EQ(tiles[0]["note"]["tone"], "warning");
  EXPECT_EQ(tiles[1]["value"], "60");
  EXPECT_EQ(tiles[1]["badge"]["text"], "balanced · usual 50–70");
  EXPECT_EQ(tiles[1]["badge"]["tone"], "good");
  EXPECT_EQ(tiles[2]["value"], "6.0");
  EXPECT_EQ(tiles[2]["note"]["text"], "score 70 · 7-day average");
  EXPECT_EQ(tiles[3]["label"], "Body Battery (morning)");
  EXPECT_EQ(tiles[3]["note"]["text"], "7-day avg · same as your usual");
  EXPECT_EQ(card["notes"], Json::array({"Resting heart rate is 5 bpm above your usual: often a sign of fatigue, "
                                        "illness or stress (rule of thumb).",
                                        "You averaged 6.0 h of sleep this week; most athletes need 7–9 h."}));
  EXPECT_EQ(card["credit"]["label"], "Health data");
}

TEST(RecoveryCard, ChartsMarkDaysOutsideTheBand) {
  std::vector<records::HealthDay> days = history();
  Json card = recoveryCard({.days = days, .date = "2026-03-31", .part = CardPart::Charts, .storedPeriod = "1M"});
  EXPECT_EQ(card["title"], "Recovery trends");
  EXPECT_EQ(card["periods"]["offered"], Json::array({"1M", "3M"}));
  EXPECT_EQ(card["periods"]["chosen"], "1M");
  EXPECT_FALSE(card.contains("tiles"));
  const Json& charts = card["charts"];
  ASSERT_EQ(charts.size(), 4u);

  // Resting heart rate: a flat 48 has the band 47.3–48.8, so the week at 53 is
  // above it on 7 days (the band still reads the earlier 53s as they come).
  EXPECT_EQ(charts[0]["lines"][0]["points"].size(), 30u);  // dated after D − 30
  EXPECT_EQ(charts[0]["band"]["points"][0]["lower"], 47.3);
  EXPECT_EQ(charts[0]["band"]["points"][0]["upper"], 48.8);
  EXPECT_EQ(charts[0]["insight"], "Above your usual range on 7 days in the last 30 days");

  EXPECT_EQ(charts[1]["insight"],
            "7-day average below Garmin's balanced range in 2 periods (3 days) in the last 30 days");
  EXPECT_EQ(charts[1]["band"]["label"], "Balanced range");

  // Sleep: the 7-day mean falls under 7 h from the fourth short night on.
  EXPECT_EQ(charts[2]["insight"], "7-day average under 7 h in 1 period (4 days) in the last 30 days");

  // Body Battery alternating 99 and 100: the band 98.75..100.25 is drawn up to 100.
  EXPECT_EQ(charts[3]["band"]["points"][0]["upper"], 100);
  EXPECT_EQ(charts[3]["insight"], "Within your usual range for the last 30 mornings");
}

TEST(RecoveryCard, WithoutGarminDataTheHrvBandIsTheUsualOne) {
  std::vector<records::HealthDay> days = history();
  for (records::HealthDay& d : days) {
    d.hrvStatus.reset();
    d.hrvLow.reset();
    d.hrvHigh.reset();
    d.bodyBatteryMax.reset();
  }
  Json card = recoveryCard({.days = days, .date = "2026-03-31", .part = CardPart::All});
  EXPECT_EQ(card["title"], "Recovery signals");
  EXPECT_EQ(card["subtitle"],
            "From your watch · 7-day averages compared with your usual (days 8–60) · trends, not a diagnosis");
  EXPECT_EQ(card["tiles"][1]["note"]["text"], "last night");
  EXPECT_EQ(card["tiles"].size(), 3u);  // no Body Battery
  EXPECT_EQ(card["charts"][1]["band"]["label"], "Usual range");
  EXPECT_FALSE(card["charts"][3]["drawn"].get<bool>());
  EXPECT_TRUE(card["credit"].is_null());
}

}  // namespace
}  // namespace tarvolen::readiness
