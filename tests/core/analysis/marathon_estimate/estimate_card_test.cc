// The texts of the marathon-estimate card from a small history: a 10 km run
// at 5:00/km and 80 % of a 190 maximum every other day for eight weeks up to
// 1 March 2026 (raw VDOT 52.0, 35 km a week), a 3:15 marathon goal, and in
// one variant four fast rides, a base block and a manual calibration factor.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/analysis/marathon_estimate/estimate_card.h"
#include "core/calendar/dates.h"

namespace tarvolen::marathon {
namespace {

// Builds an activity at 07:00 local time on the given ISO date. Kilometres become metres and the
// moving time is taken in seconds as given, so 10 km in 3000 s is 5:00/km. No heart rate is set
// here, so rides made with it carry none.
load::Activity activity(std::string id, std::string date, load::SportGroup sport, double km, double movingS) {
  load::Activity a;
  a.id = std::move(id);
  a.startLocal = date + "T07:00:00";
  a.sport = sport;
  a.distanceM = km * 1000;
  a.movingTimeS = movingS;
  return a;
}

// Makes 28 runs of 10 km at 5:00/km, one every other day from 2026-01-05; the last, at day 54,
// falls on 2026-02-28. That is 280 km over eight weeks, the 35 km a week the tiles quote, each at
// 152 bpm, which is 80 % of the 190 maximum.
std::vector<load::Activity> eightWeeksOfRuns() {
  std::vector<load::Activity> out;
  calendar::Day first = *calendar::parseDate("2026-01-05");
  for (int i = 0; i < 28; ++i) {
    load::Activity a = activity("garmin:" + std::to_string(i), calendar::toIso(calendar::addDays(first, 2 * i)),
                                load::SportGroup::Run, 10, 3000);
    a.avgHr = 152;
    out.push_back(a);
  }
  return out;
}

// 11700 s is 3:15:00 and 42195 m is the marathon distance. The goal pace 11700 / 42.195 ≈ 277 s is
// the 4:37/km quoted in the goal note.
fitness::GoalTarget sub315() { return {"Sub 3:15", 11700, "Berlin", "2026-09-27", 42195}; }

// Today is the day after the last run, so every run lies in the eight weeks before it. Tests
// change today or add fields on the returned copy.
EstimateCardInput inputOf(const std::vector<load::Activity>& activities) {
  EstimateCardInput in;
  in.activities = activities;
  in.reference = {"2000-01-01", 5000, 1500, "starting estimate (add a recent race or test)", true};
  in.maxHr = 190;
  in.goal = sub315();
  in.today = "2026-03-01";
  return in;
}

// Turns a JSON array of strings into a vector so whole lists can be compared at once.
std::vector<std::string> texts(const Json& list) {
  std::vector<std::string> out;
  for (const Json& t : list) out.push_back(t.get<std::string>());
  return out;
}

TEST(MarathonEstimateCard, RunsOnlyWithAGoal) {
  std::vector<load::Activity> runs = eightWeeksOfRuns();
  Json card = marathonEstimateCard(inputOf(runs));

  // The card is filled because a run with heart rate falls in the last 30 days; here the last one
  // is a day old.
  ASSERT_FALSE(card["empty"].get<bool>());
  EXPECT_EQ(card["title"], "Marathon estimate from your training");
  // Tanda: 35 km a week at 300 s/km -> 3:29:51 is the middle of speed 3:04:20 and endurance 4:16:28.
  EXPECT_EQ(card["insight"]["range"], "3:04–4:16");
  // The middle, 3:29:51, rounds to 3:30, and 3:29:51 − 3:15:00 = 14:51 rounds to the 15 min to
  // find.
  EXPECT_EQ(card["insight"]["middle"], "3:30");
  EXPECT_EQ(card["insight"]["goal"], " · goal 3:15 for “Sub 3:15”: 15 min to find");

  const Json& tiles = card["models"]["tiles"];
  EXPECT_EQ(tiles[0]["time"], "3:29:51");
  EXPECT_EQ(tiles[0]["note"], "35 km/week at 5:00/km, last 8 weeks · 15 min over goal");
  // The speed time 3:04:20 is 10:40 under 3:15:00, shown as 11 min. The endurance time 4:16:28 in
  // the next tile is 61:28 over, shown as 61 min.
  EXPECT_EQ(tiles[1]["note"], "running fitness 52.0 (VDOT), last 30 days · 11 min under goal");
  EXPECT_TRUE(tiles[1]["comparison"]["good"].get<bool>());
  EXPECT_EQ(tiles[2]["note"], "speed adjusted for marathon readiness 18 % · 61 min over goal");
  // There are no rides in this history, so no cycling-credit note appears.
  EXPECT_TRUE(card["models"]["notes"].empty());

  const Json& pace = card["targetPace"];
  // 3:29:51 is 12591 s; over 42.195 km that is 298.4 s, or 4:58 per km, and 298 − 277 gives the 21
  // s/km of the goal note.
  EXPECT_EQ(pace["paceText"], "4:58 /km");
  EXPECT_EQ(pace["finishText"], "finishes in 3:29:51 · halfway ≈ 1:45:17");
  EXPECT_EQ(texts(pace["plan"])[0], "km 0–5: 5:03–5:08/km, let the crowd go");
  EXPECT_EQ(texts(pace["plan"])[1], "km 5–42: 4:57/km, steady; check heart rate stays sub-threshold until 30 km");
  EXPECT_EQ(pace["goalNote"],
            " Goal pace 4:37/km is 21 s/km faster than your training supports, but within your speed limit: "
            "possible on a great day, risky from the gun.");

  EXPECT_EQ(card["fitness"]["insight"], "52.0 now · the goal needs 48.7");
  EXPECT_EQ(card["fitness"]["subtitle"],
            "VDOT from pace and heart rate of every run (HRmax 190), 30-day average · calibration uncalibrated (no "
            "race or test run with heart rate yet)");
  EXPECT_EQ(card["fitness"]["trend"].size(), 8u);  // one value a week since the first run

  EXPECT_EQ(card["shapeChart"]["insight"], "18 % of what a marathon at VDOT 52.0 needs");
  EXPECT_EQ(card["shapeChart"]["subtitle"],
            "Runalyze: weekly volume counts 2/3, long runs 1/3 · 100 % = ready for the marathon · volume over the "
            "last 12 weeks");
  // Over the 12-week volume window the 280 km average 23 km a week, not the 35 of the eight weeks
  // actually run.
  EXPECT_EQ(card["shapeChart"]["meters"][0]["detail"],
            "23 km/week running; needs 89 · 26-week running average 28 km");
  EXPECT_EQ(card["shapeChart"]["meters"][1]["detail"],
            "0 runs over 13 km in 10 weeks (recent ones count more); target 31 km");
  EXPECT_EQ(card["goalLevel"]["text"], ": VDOT 48.7 (20:24 5K), 82 km/week, long runs ~30 km.");
  EXPECT_EQ(card["credit"]["text"], ": Garmin Connect");
}

TEST(MarathonEstimateCard, CyclingCreditBlockAndManualFactor) {
  std::vector<load::Activity> activities = eightWeeksOfRuns();
  for (const char* date : {"2026-01-10", "2026-01-24", "2026-02-07", "2026-02-21"})
    activities.push_back(activity(std::string("file:") + date, date, load::SportGroup::Ride, 60, 7200));
  // A ten-week base block starts on the first run's Monday. Today lies inside it, so the shape
  // volume is measured over its eight elapsed weeks instead of twelve.
  records::Block base;
  base.id = "b";
  base.lane = "run";
  base.kind = "base";
  base.startWeek = "2026-01-05";
  base.weeks = 10;
  std::vector<records::Block> blocks = {base};
  EstimateCardInput in = inputOf(activities);
  in.blocks = blocks;
  // The manual factor scales VDOT: 52.0 × 1.1 = 57.2, the figure the fitness insight shows.
  in.shapeFactor = 1.1;
  Json card = marathonEstimateCard(in);

  // 60 km at 30 km/h count 30 each: 120 km over 8 weeks add 15 km a week.
  EXPECT_EQ(texts(card["models"]["notes"]), std::vector<std::string>{"Volume and pace with cycling credit: 3:23:36."});
  EXPECT_EQ(texts(card["models"]["tiles"][0]["extra"]),
            std::vector<std::string>{"with cycling credit (+15 km/week): 3:23:36"});
  EXPECT_EQ(card["models"]["tiles"][2]["extra"].size(), 1u);
  EXPECT_EQ(card["fitness"]["subtitle"],
            "VDOT from pace and heart rate of every run (HRmax 190), 30-day average · calibration × 1.100 (set in "
            "Settings)");
  EXPECT_EQ(card["fitness"]["insight"], "57.2 now · the goal needs 48.7");
  EXPECT_EQ(card["shapeChart"]["subtitle"],
            "Runalyze: weekly volume counts 2/3, long runs 1/3 · 100 % = ready for the marathon · volume over this "
            "block (since 5 Jan 2026, 8 weeks)");
  // Measured over the block, running volume is the full 35 km a week; with VDOT 57.2 and the
  // cycling credit, the need shown is 99 km instead of 89.
  EXPECT_EQ(card["shapeChart"]["meters"][0]["detail"],
            "35 km/week running + 15 km cycling-equivalent (≈ 3:1, commutes 6:1); needs 99 · 26-week running "
            "average 28 km");
  EXPECT_TRUE(card["credit"].is_null() == false);
}

TEST(MarathonEstimateCard, NoRunWithHeartRateInThirtyDays) {
  std::vector<load::Activity> runs = eightWeeksOfRuns();
  EstimateCardInput in = inputOf(runs);
  // 28 February is 32 days before 1 April, so no run with heart rate is in the 30-day window and
  // the card falls back to its empty form.
  in.today = "2026-04-01";  // the last run was on 28 February
  Json card = marathonEstimateCard(in);
  EXPECT_TRUE(card["empty"].get<bool>());
  EXPECT_EQ(card["title"], "Shape");
  EXPECT_EQ(card["text"], "No runs with heart rate in the last 30 days.");
}

}  // namespace
}  // namespace tarvolen::marathon
