// A run against its planned session: laps against steps, and the quality and
// rep notes. (Distance notes, the easy-day check and the JSON form are in
// cases/planned_vs_done.json.)
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/analysis/planned_vs_done/compare_run.h"
#include "core/model/workouts/zone_paces.h"

namespace tarvolen::planned_vs_done {
namespace {

using model::StepAmount;
using model::StepKind;
using model::WorkoutStep;
using model::Zone;

constexpr double kVdot = 50;

// Warm-up 2 km, 6 × (800 m I, 400 m jog), cool-down 1 km: 14 steps flattened.
model::Workout sixBy800() {
  model::RepeatGroup reps{6,
                          {WorkoutStep{StepKind::Work, Zone::I, StepAmount::metres(800)},
                           WorkoutStep{StepKind::Recovery, Zone::Jog, StepAmount::metres(400)}}};
  return {{WorkoutStep{StepKind::Warmup, Zone::E, StepAmount::metres(2000)}, reps,
           WorkoutStep{StepKind::Cooldown, Zone::E, StepAmount::metres(1000)}}};
}

decoding::ActivityLap lap(double metres, double paceSPerKm) { return {0, metres, metres / 1000 * paceSPerKm, 150, {}}; }

// One lap per step; the reps at the given offsets from the I target's fast end
// (negative is faster), the rest at easy pace.
std::vector<decoding::ActivityLap> lapsPerStep(const std::vector<double>& repOffsets) {
  const model::PaceRange target = model::zonePaces(kVdot).of(Zone::I);
  std::vector<decoding::ActivityLap> laps{lap(2000, 330)};
  for (double offset : repOffsets) {
    laps.push_back(lap(800, target.fast + offset));
    laps.push_back(lap(400, 400));
  }
  laps.push_back(lap(1000, 330));
  return laps;
}

TEST(LapsAgainstSteps, OneLapPerStepPlusAShortLastLapIsCompared) {
  std::vector<double> offsets = {-5, -6, 6 + 6, 3, 3, 3};  // on, fast, slow (6 beyond the slow end), on, on, on
  std::vector<decoding::ActivityLap> laps = lapsPerStep(offsets);
  laps.push_back({0, 60, 20, {}, {}});  // stopping the watch: 20 s
  auto steps = stepResults(sixBy800(), laps, model::zonePaces(kVdot));
  ASSERT_TRUE(steps.has_value());
  ASSERT_EQ(steps->size(), 14u);
  std::vector<std::string> verdicts;
  for (const StepResult& s : *steps) verdicts.push_back(s.verdict ? std::string(verdictKey(*s.verdict)) : "-");
  EXPECT_EQ(verdicts, (std::vector<std::string>{"-", "on", "-", "fast", "-", "slow", "-", "on", "-", "on", "-", "on",
                                                "-", "-"}));
  EXPECT_EQ((*steps)[1].plannedM, 800);
  EXPECT_EQ((*steps)[1].lapHr, 150);
  EXPECT_FALSE((*steps)[2].target.has_value() && (*steps)[2].verdict.has_value());  // recoveries get no verdict
}

TEST(LapsAgainstSteps, LapsThatDoNotLineUpGiveNothing) {
  model::ZonePaces paces = model::zonePaces(kVdot);
  std::vector<decoding::ActivityLap> autoLaps(10, lap(1000, 300));
  EXPECT_FALSE(stepResults(sixBy800(), autoLaps, paces).has_value());

  // One lap too many that is a real lap (200 m in 60 s) is kept, so the counts differ.
  std::vector<decoding::ActivityLap> laps = lapsPerStep({3, 3, 3, 3, 3, 3});
  laps.push_back({0, 200, 60, {}, {}});
  EXPECT_FALSE(stepResults(sixBy800(), laps, paces).has_value());

  model::Workout single{{WorkoutStep{StepKind::Steady, Zone::E, StepAmount::metres(10000)}}};
  EXPECT_FALSE(stepResults(single, std::vector<decoding::ActivityLap>{lap(10000, 330)}, paces).has_value());
}

// Samples at 4 m/s (threshold pace at VDOT 50) for `seconds`, one per second:
// the first 4 s have no 5 s window, so seconds − 4 count.
decoding::DecodedActivity thresholdFile(int seconds) {
  decoding::DecodedActivity file;
  for (int t = 0; t <= seconds; ++t) file.records.push_back({.t = t, .distanceM = 4.0 * t});
  return file;
}

model::PlannedSession session(model::Workout workout) {
  model::PlannedSession s;
  s.id = "s";
  s.date = "2026-03-10";
  s.type = model::SessionKind::Threshold;
  s.workout = std::move(workout);
  return s;
}

load::Activity activity(double km) {
  load::Activity a;
  a.id = "a";
  a.startLocal = "2026-03-10T07:00:00";
  a.sport = load::SportGroup::Run;
  a.distanceM = km * 1000;
  a.movingTimeS = km * 300;
  return a;
}

TEST(CompareRun, QualityNoteAgainstTwentyMinutesAtThreshold) {
  model::Workout tempo{{WorkoutStep{StepKind::Warmup, Zone::E, StepAmount::metres(2000)},
                        WorkoutStep{StepKind::Work, Zone::T, StepAmount::seconds(1200)},
                        WorkoutStep{StepKind::Cooldown, Zone::E, StepAmount::metres(1000)}}};
  const struct {
    int seconds;
    NoteKind kind;
    const char* text;
  } cases[] = {
      {604, NoteKind::Warning, "Less quality than planned: 10\u2032 at threshold pace or faster, 20\u2032 planned."},
      {1204, NoteKind::Good, "Quality as planned: 20\u2032 at threshold pace or faster (20\u2032 planned)."},
      {1900, NoteKind::Info, "More quality than planned: 32\u2032 at threshold pace or faster, 20\u2032 planned."},
  };
  for (const auto& c : cases) {
    decoding::DecodedActivity file = thresholdFile(c.seconds);
    RunComparison r = compareRun(session(tempo), activity(7.7), &file, kVdot);
    ASSERT_EQ(r.qualityZone, Zone::T);
    EXPECT_EQ(r.planned.qualityS, 1200);
    EXPECT_EQ(r.done.qualityS, c.seconds - 4);
    ASSERT_EQ(r.notes.size(), 2u) << c.seconds;
    EXPECT_EQ(r.notes[1].kind, c.kind) << c.seconds;
    EXPECT_EQ(r.notes[1].text, c.text);
    EXPECT_EQ(r.qualityRowLabel, "Threshold pace or faster");
  }
}

TEST(CompareRun, NotesInOrderWithRepsAndHills) {
  model::Workout workout = sixBy800();
  decoding::DecodedActivity file;
  file.laps = lapsPerStep({3, 3, 3, 3, -6, -7});
  RunComparison r = compareRun(session(workout), activity(9.3), &file, kVdot);
  ASSERT_EQ(r.notes.size(), 3u);
  EXPECT_EQ(r.notes[0].text.rfind("Distance as planned", 0), 0u) << r.notes[0].text;
  EXPECT_EQ(r.notes[1].text.rfind("Less quality than planned: 0\u2032 at interval pace or faster", 0), 0u);
  EXPECT_EQ(r.notes[2].kind, NoteKind::Info);
  EXPECT_EQ(r.notes[2].text, "4 of 6 reps on target, 2 faster.");

  file.laps = lapsPerStep({-6, -6, -6, -6, 3, 3});
  r = compareRun(session(workout), activity(9.3), &file, kVdot);
  EXPECT_EQ(r.notes.back().kind, NoteKind::Warning);
  EXPECT_EQ(r.notes.back().text, "2 of 6 reps on target, 4 faster.");

  file.laps = lapsPerStep({0, 1, 2, 3, 4, 5});
  r = compareRun(session(workout), activity(9.3), &file, kVdot);
  EXPECT_EQ(r.notes.back().kind, NoteKind::Good);
  EXPECT_EQ(r.notes.back().text, "Every rep on target pace (6 of 6).");

  // A hill step: no quality note, the hill note last.
  model::Workout hills{{WorkoutStep{StepKind::Warmup, Zone::E, StepAmount::metres(3000)},
                        WorkoutStep{StepKind::Work, Zone::Hill, StepAmount::seconds(60)}}};
  decoding::DecodedActivity fast = thresholdFile(900);
  r = compareRun(session(hills), activity(3.3), &fast, kVdot);
  ASSERT_EQ(r.notes.size(), 2u);
  EXPECT_EQ(r.notes[1].text, "Hill efforts are run by effort: their pace isn't compared.");
}

TEST(CompareRun, WithoutFileUsesTotalsOnly) {
  RunComparison r = compareRun(session(sixBy800()), activity(9.3), nullptr, kVdot);
  EXPECT_FALSE(r.done.qualityS.has_value());
  EXPECT_FALSE(r.zones.has_value());
  EXPECT_FALSE(r.steps.has_value());
  EXPECT_EQ(r.planned.qualityS > 0, true);
  ASSERT_EQ(r.notes.size(), 1u);  // the distance note alone
}

}  // namespace
}  // namespace tarvolen::planned_vs_done
