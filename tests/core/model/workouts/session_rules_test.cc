// Rules that must hold for every week a block can produce, checked over grids
// of options rather than single examples.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "core/model/workouts/build_session.h"
#include "core/model/workouts/workout_amounts.h"

namespace tarvolen::model {
namespace {

// Index d in the grid test below picks from this list; d of -1 there means no focus.
constexpr DistanceClass kDistances[] = {DistanceClass::FiveK, DistanceClass::TenK, DistanceClass::Half,
                                        DistanceClass::Marathon};

// Fixes a 14 km day, mid progress, VDOT 50 and an 80 km week, so only the distance, phase, level
// band and week index change between calls. No emphasis is set.
SessionOptions focused(DistanceClass d, Phase phase, int band, int weekIndex) {
  SessionOptions o;
  o.dayKm = 14;
  o.progress = 0.5;
  o.weekIndex = weekIndex;
  o.vdot = 50;
  o.weekKm = 80;
  o.focus = SessionFocus{d, std::nullopt};
  o.phase = phase;
  o.band = band;
  return o;
}

// If the build fails, this records a test failure and returns an empty title, so the loops that
// call it run on through the rest of the grid.
std::string titleOf(SessionKind kind, const SessionOptions& o) {
  auto s = buildSession(kind, o);
  EXPECT_TRUE(s.has_value()) << s.error();
  return s ? s->title : "";
}

bool contains(const std::string& text, const char* part) { return text.find(part) != std::string::npos; }

// How each higher format shows in a title.
struct Marker {
  // The session kind whose title is searched.
  SessionKind kind;
  // The title text that shows the format was chosen.
  const char* text;
  // A short name used only in failure messages.
  const char* format;
};
// The formats a band 1 week must never get.
constexpr Marker kLevelGated[] = {
    {SessionKind::Threshold, "×400 m / 30″", "400s"}, {SessionKind::Threshold, "×6′ / 1′", "6min"},
    {SessionKind::Threshold, "×10′ / 2′", "10min"},   {SessionKind::Threshold, "×3 km / 2′", "3km"},
    {SessionKind::Intervals, "×1.2 km / 400 m", "1200"}, {SessionKind::Intervals, "×1.6 km / 600 m", "mile"},
    {SessionKind::Hills, "×2′ uphill", "120"},        {SessionKind::Fartlek, "×3′ / 2′", "3-2"},
};

// Goes through 4 distances, 12 weeks and 8 markers, all at band 1 in the threshold phase.
TEST(FormatChoice, LevelOneNeverGetsTheHigherFormats) {
  for (DistanceClass d : kDistances)
    for (int week = 0; week < 12; ++week)
      for (const Marker& m : kLevelGated) {
        std::string title = titleOf(m.kind, focused(d, Phase::Threshold, 1, week));
        EXPECT_FALSE(contains(title, m.text)) << m.format << " in week " << week << ": " << title;
      }
}

// FiveK must not get the 3 km threshold or the 1.6 km intervals at any band from 1 to 5.
TEST(FormatChoice, FiveKNeverGetsThreeKmOrMile) {
  for (int band = 1; band <= 5; ++band)
    for (int week = 0; week < 12; ++week) {
      std::string t = titleOf(SessionKind::Threshold, focused(DistanceClass::FiveK, Phase::Threshold, band, week));
      std::string i = titleOf(SessionKind::Intervals, focused(DistanceClass::FiveK, Phase::Threshold, band, week));
      EXPECT_FALSE(contains(t, "×3 km / 2′")) << t;
      EXPECT_FALSE(contains(i, "×1.6 km / 600 m")) << i;
    }
}

// A cutback week takes the first threshold format whatever its week index is.
TEST(FormatChoice, LighterWeeksTakeTheFirstFormatAndOthersRotate) {
  for (int week = 0; week < 10; ++week) {
    SessionOptions o = focused(DistanceClass::Marathon, Phase::Threshold, 5, week);
    o.cutback = true;
    EXPECT_TRUE(contains(titleOf(SessionKind::Threshold, o), "×1 km / 1′ @ T")) << week;
  }
  // Level 5 marathon: seven threshold formats, one per week, then round again.
  std::set<std::string> seen;
  // Weeks 0 to 6 must give seven different titles, and week 7 must repeat the title of week 0.
  for (int week = 0; week < 7; ++week)
    seen.insert(titleOf(SessionKind::Threshold, focused(DistanceClass::Marathon, Phase::Threshold, 5, week)));
  EXPECT_EQ(seen.size(), 7u);
  EXPECT_EQ(titleOf(SessionKind::Threshold, focused(DistanceClass::Marathon, Phase::Threshold, 5, 7)),
            titleOf(SessionKind::Threshold, focused(DistanceClass::Marathon, Phase::Threshold, 5, 0)));
}

// Searches only the top-level items and returns the first repeat group, or nullptr when there is
// none.
const RepeatGroup* mainGroup(const Workout& w) {
  for (const WorkoutItem& item : w.steps)
    if (const auto* g = std::get_if<RepeatGroup>(&item)) return g;
  return nullptr;
}

// On a 3 km day nothing fits: reps fall to their minimum and the wrapper still
// adds its least warm-up and cool-down.
TEST(ShortDays, RepsFallToTheMinimumAndTheWrapperStays) {
  struct Case {
    const char* name;
    SessionKind kind;
    bool focusedWeek;
    int week;  // picks the format
    // The number of reps the main group must fall to.
    int minReps;
    // Metres of warm-up, and also of cool-down.
    long wrapM;
  };
  // Plain cases have their focus and phase cleared. They expect a 2000 m wrapper, while focused
  // weeks expect 1500 m.
  const Case cases[] = {
      {"plain intervals", SessionKind::Intervals, false, 0, 3, 2000},
      {"plain threshold", SessionKind::Threshold, false, 0, 2, 2000},
      {"plain repetitions", SessionKind::Repetitions, false, 0, 4, 2000},
      {"threshold 1km", SessionKind::Threshold, true, 0, 3, 1500},
      {"threshold 400s", SessionKind::Threshold, true, 1, 10, 1500},
      {"intervals 800", SessionKind::Intervals, true, 2, 4, 1500},
      {"repetitions 200", SessionKind::Repetitions, true, 0, 6, 1500},
      {"hills 45", SessionKind::Hills, true, 2, 5, 1500},
      {"fartlek 1-1", SessionKind::Fartlek, true, 0, 6, 1500},
  };
  for (const Case& c : cases) {
    SessionOptions o = focused(DistanceClass::Marathon, Phase::Threshold, 5, c.week);
    if (!c.focusedWeek) {
      o.focus.reset();
      o.phase.reset();
    }
    // A 3 km day at full progress is too short for any of these formats.
    o.dayKm = 3;
    o.progress = 1;
    auto s = buildSession(c.kind, o);
    ASSERT_TRUE(s.has_value()) << c.name << ": " << s.error();
    const RepeatGroup* g = mainGroup(s->workout);
    ASSERT_NE(g, nullptr) << c.name;
    EXPECT_EQ(g->times, c.minReps) << c.name << ": " << s->title;
    // std::get throws if the first or last item is a repeat group instead of a step, and the throw
    // fails the test.
    const auto& first = std::get<WorkoutStep>(s->workout.steps.front());
    const auto& last = std::get<WorkoutStep>(s->workout.steps.back());
    EXPECT_EQ(first.kind, StepKind::Warmup) << c.name;
    EXPECT_EQ(first.amount, StepAmount::metres(c.wrapM)) << c.name;
    // The cool-down is checked by its amount only.
    EXPECT_EQ(last.amount, StepAmount::metres(c.wrapM)) << c.name;
  }
}

// Every run kind builds for every shape of week, and no step gets a negative
// or empty amount, however short or long the day.
TEST(BuildSession, EveryRunKindBuildsForEveryWeekShape) {
  const SessionKind kinds[] = {SessionKind::Easy,       SessionKind::Recovery,    SessionKind::Strides,
                               SessionKind::Long,       SessionKind::MediumLong,  SessionKind::Intervals,
                               SessionKind::Threshold,  SessionKind::MarathonPace, SessionKind::HalfMarathonPace,
                               SessionKind::Repetitions, SessionKind::Hills,      SessionKind::HillSprints,
                               SessionKind::Fartlek,    SessionKind::Progression, SessionKind::Test};
  // nullopt stands for a week with no phase.
  const std::optional<Phase> phases[] = {std::nullopt, Phase::Base, Phase::Threshold, Phase::Specific};
  ZonePaces paces = zonePaces(50);
  int built = 0;
  // This grid makes 15 × 4 × 3 × 2 × 5 × 4 × 3 = 21600 builds. ASSERT stops the test at the first
  // bad one.
  for (SessionKind kind : kinds)
    for (double day : {3.0, 7.5, 16.0, 34.0})
      for (double p : {0.0, 0.5, 1.0})
        for (bool lighter : {false, true})
          for (int d = -1; d < 4; ++d)
            for (const auto& phase : phases)
              for (int week : {0, 1, 3}) {
                SessionOptions o;
                o.dayKm = day;
                o.progress = p;
                o.cutback = lighter;
                o.weekIndex = week;
                o.vdot = 50;
                o.blockKind = BlockKind::Build;
                // A focus, phase, band and week distance are set only when d picks a distance.
                if (d >= 0) {
                  o.focus = SessionFocus{kDistances[d], std::nullopt};
                  o.phase = phase;
                  // The band cycles through 1 to 5. For example, week 3 with d 2 gives 1 + 5 % 5 =
                  // 1.
                  o.band = 1 + (week + d) % 5;
                  o.weekKm = day * 4;
                }
                auto s = buildSession(kind, o);
                ASSERT_TRUE(s.has_value()) << sessionKindKey(kind) << ": " << s.error();
                ASSERT_FALSE(s->title.empty());
                // flattenWorkout expands repeat groups, so every round of every step is checked.
                for (const FlatStep& f : flattenWorkout(s->workout))
                  ASSERT_GT(f.step.amount.value, 0) << sessionKindKey(kind) << " " << day << " km: " << s->title;
                // The totals use paces for VDOT 50, the same VDOT the options hold.
                ASSERT_GT(workoutTotals(s->workout, paces).distanceM, 0);
                ++built;
              }
  EXPECT_GT(built, 0);
}

// Each non-run kind is refused with the exact message that names its key. Only dayKm is set in the
// options.
TEST(BuildSession, OnlyRunKindsBuild) {
  SessionOptions o;
  o.dayKm = 10;
  for (SessionKind kind : {SessionKind::Race, SessionKind::Gym, SessionKind::Ride, SessionKind::Commute}) {
    auto s = buildSession(kind, o);
    ASSERT_FALSE(s.has_value());
    EXPECT_EQ(s.error(), "buildSession: '" + std::string(sessionKindKey(kind)) + "' is not a run session");
  }
}

}  // namespace
}  // namespace tarvolen::model
