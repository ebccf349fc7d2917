// The texts of the activity detail card: head, tiles, the planned vs done
// table, steps grouped as the workout defines them, the file messages, pace
// zones and splits.
#include <gtest/gtest.h>

#include <string>

#include "core/analysis/planned_vs_done/activity_detail.h"
#include "core/model/workouts/zone_paces.h"

namespace tarvolen::planned_vs_done {
namespace {

using model::StepAmount;
using model::StepKind;
using model::WorkoutStep;
using model::Zone;

// Builds the done run that every test here reuses. 10.4 km in 3120 s moving is 300 s/km, which
// gives the "5:00/km" pace tile; the card shows the distance as "10.4 km".
load::Activity intervalsRun() {
  load::Activity a;
  a.id = "garmin:1";
  a.startLocal = "2026-03-10T07:15:00";
  a.sport = load::SportGroup::Run;
  a.sourceSportType = "Run";
  a.name = "Track 6 x 800";
  a.distanceM = 10400;
  a.movingTimeS = 3120;
  // 3300 s elapsed is 180 s more than the 3120 s moving time and is shown as the note "55:00
  // elapsed".
  a.elapsedTimeS = 3300;
  // 12.4 m of climb is shown as "12 m", and the average of 151.4 is shown as "151 bpm".
  a.elevationGainM = 12.4;
  a.avgHr = 151.4;
  a.maxHr = 178;
  a.relativeEffort = 88;
  // With this source, the effort tile's note reads "Strava Relative Effort". The value 88 is shown
  // as "88".
  a.effortSource = load::EffortSource::Strava;
  // The lower-case source comes back capitalised in the head kicker: "Done · Run · Garmin".
  a.source = "garmin";
  return a;
}

// The planned side has load 80, so the table's Load row shows "+8" against the done effort of 88.
model::PlannedSession intervalsSession() {
  model::PlannedSession s;
  s.id = "2026-03-09:run:1:intervals";
  s.date = "2026-03-10";
  s.type = model::SessionKind::Intervals;
  s.title = "6 \u00d7 800 m I";
  s.load = 80;
  model::RepeatGroup reps{6,
                          {WorkoutStep{StepKind::Work, Zone::I, StepAmount::metres(800)},
                           WorkoutStep{StepKind::Recovery, Zone::Jog, StepAmount::seconds(120)}}};
  s.workout = model::Workout{{WorkoutStep{StepKind::Warmup, Zone::E, StepAmount::metres(3000)}, reps,
                              WorkoutStep{StepKind::Cooldown, Zone::E, StepAmount::metres(2000)}}};
  return s;
}

// One lap per step; rep 2 fast (8 s/km beyond the fast end), the rest on target.
decoding::DecodedActivity lappedFile() {
  // I-zone pace range at VDOT 50, in s/km. The fast end is the smaller number, so subtracting 8
  // gives a faster pace.
  model::PaceRange i = model::zonePaces(50).of(Zone::I);
  decoding::DecodedActivity f;
  // The warm-up is 3000 m in 990 s, which is 330 s/km, so the warm-up row reads "5:30/km" with HR
  // "140".
  f.laps.push_back({0, 3000, 990, 140, {}});
  for (int r = 0; r < 6; ++r) {
    // Index 1 is rep 2: it is 8 s/km beyond the fast end, and every other rep sits mid-range. That
    // gives "5 of 6 on target" and makes chip 1 the fast one.
    double pace = r == 1 ? i.fast - 8 : i.middle();
    // Lap time is 0.8 km × pace. HR 165 + r runs from 165 to 170 over the six reps, shown as
    // "165–170".
    f.laps.push_back({0, 800, 0.8 * pace, 165.0 + r, {}});
    // Recovery laps are timed at 120 s, like the planned jog, so the laps still pair one-to-one
    // with the steps.
    f.laps.push_back({0, 300, 120, 150, {}});
  }
  // The cool-down is 2000 m in 660 s, again 330 s/km.
  f.laps.push_back({0, 2000, 660, 145, {}});
  return f;
}

// Pulls the std::string out of a Json value so that substr and rfind can run on chip texts.
std::string text(const Json& j) { return j.get<std::string>(); }

TEST(ActivityDetail, HeadTilesAndTable) {
  load::Activity a = intervalsRun();
  model::PlannedSession s = intervalsSession();
  decoding::DecodedActivity f = lappedFile();
  // With a file whose laps match the steps, both lapsMessage and fileMessage come back null.
  Json card = activityDetail({.activity = &a, .session = &s, .vdot = 50, .hasFile = true, .file = &f});
  EXPECT_EQ(card["head"]["kicker"], "Done \u00b7 Run \u00b7 Garmin");
  EXPECT_EQ(card["head"]["when"], "10 Mar 2026 at 07:15");
  EXPECT_EQ(card["head"]["planned"]["title"], "6 \u00d7 800 m I");
  const Json& tiles = card["tiles"];
  ASSERT_EQ(tiles.size(), 6u);
  EXPECT_EQ(tiles[0], (Json{{"label", "Distance"}, {"value", "10.4 km"}, {"note", nullptr}}));
  EXPECT_EQ(tiles[1]["note"], "55:00 elapsed");  // 180 s more than moving
  EXPECT_EQ(tiles[2]["value"], "5:00/km");
  EXPECT_EQ(tiles[3]["value"], "151 bpm");
  EXPECT_EQ(tiles[3]["note"], "max 178");
  EXPECT_EQ(tiles[4]["value"], "12 m");
  EXPECT_EQ(tiles[5]["value"], "88");
  EXPECT_EQ(tiles[5]["note"], "Strava Relative Effort");

  const Json& rows = card["comparison"]["rows"];
  EXPECT_EQ(rows[0]["label"], "Distance");
  EXPECT_EQ(rows[0]["done"], "10.4 km");
  EXPECT_EQ(rows.back()["label"], "Load");
  EXPECT_EQ(rows.back()["difference"], "+8");
  EXPECT_TRUE(card["lapsMessage"].is_null());
  EXPECT_TRUE(card["fileMessage"].is_null());
}

TEST(ActivityDetail, StepsGroupedAsTheWorkoutDefinesThem) {
  load::Activity a = intervalsRun();
  model::PlannedSession s = intervalsSession();
  decoding::DecodedActivity f = lappedFile();
  Json steps = activityDetail({.activity = &a, .session = &s, .vdot = 50, .hasFile = true, .file = &f})["steps"];
  // Three rows, not 14: the repeat group is folded into one row, between the warm-up and cool-down
  // rows.
  ASSERT_EQ(steps["rows"].size(), 3u);
  const Json& warmup = steps["rows"][0];
  EXPECT_EQ(warmup["step"], "Warm-up");
  EXPECT_EQ(warmup["planned"], "3.0 km");
  EXPECT_EQ(warmup["done"], "5:30/km");
  EXPECT_EQ(warmup["hr"], "140");
  const Json& reps = steps["rows"][1];
  EXPECT_EQ(reps["step"], "6 \u00d7 Interval");
  EXPECT_EQ(reps["planned"], "800 m");
  EXPECT_EQ(reps["done"], "5 of 6 on target");
  EXPECT_EQ(reps["hr"], "165\u2013170");
  ASSERT_EQ(reps["chips"].size(), 6u);
  // The last 4 bytes are a space plus the UTF-8 arrow, which takes 3 bytes.
  EXPECT_EQ(text(reps["chips"][1]["text"]).substr(text(reps["chips"][1]["text"]).size() - 4), " \u2191");
  // rfind(prefix, 0) == 0 is a starts-with test: the tooltip must begin "Rep 2: ".
  EXPECT_EQ(text(reps["chips"][1]["tooltip"]).rfind("Rep 2: ", 0), 0u);
  EXPECT_EQ(text(reps["chips"][1]["tooltip"]).substr(text(reps["chips"][1]["tooltip"]).size() - 6), "(fast)");
}

TEST(ActivityDetail, FileMessages) {
  load::Activity a = intervalsRun();
  model::PlannedSession s = intervalsSession();
  // Without a file, the card explains why only totals are known and leaves steps null.
  Json card = activityDetail({.activity = &a, .session = &s, .vdot = 50, .hasFile = false});
  EXPECT_EQ(card["fileMessage"],
            "No activity file for this one: only its totals are known (Garmin files are fetched for the last 24 months of "
            "runs and rides).");
  EXPECT_TRUE(card["steps"].is_null());
  // The reader's error text is shown inside parentheses after the fixed sentence.
  card = activityDetail({.activity = &a, .session = &s, .vdot = 50, .hasFile = true, .fileError = "not a FIT file"});
  EXPECT_EQ(card["fileMessage"], "The activity file couldn't be read (not a FIT file).");

  // Auto-laps every km do not line up with 14 steps.
  decoding::DecodedActivity autoLaps;
  // Ten 1 km laps at 300 s cannot pair with 14 steps. The card then gives lapsMessage and still
  // lists the laps as splits at "5:00/km".
  for (int k = 0; k < 10; ++k) autoLaps.laps.push_back({0, 1000, 300, 150, {}});
  card = activityDetail({.activity = &a, .session = &s, .vdot = 50, .hasFile = true, .file = &autoLaps});
  EXPECT_EQ(card["lapsMessage"],
            "The laps don't line up with the planned steps (e.g. auto-laps every km), so steps are compared through "
            "time per pace zone below.");
  EXPECT_EQ(card["splits"]["title"], "Laps");
  EXPECT_EQ(card["splits"]["laps"][0]["pace"], "5:00/km");
}

TEST(ActivityDetail, DistanceText) {
  // At 1000 m and above, distances show as km with one decimal (12345 → "12.3 km"). Below that
  // they show as metres to the ten (855 → "860 m"), and 994 stays "990 m" rather than "1.0 km".
  EXPECT_EQ(distanceText(12345), "12.3 km");
  EXPECT_EQ(distanceText(1000), "1.0 km");
  EXPECT_EQ(distanceText(855), "860 m");
  EXPECT_EQ(distanceText(994), "990 m");
}

}  // namespace
}  // namespace tarvolen::planned_vs_done
