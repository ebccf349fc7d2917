// Whole generated weeks: how many runs, which kinds on which days, gym, tests,
// choices and the long runs of a marathon chain.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "core/args/model_args.h"
#include "core/json.h"
#include "core/model/weeks/generate_week.h"

namespace tarvolen::model {
namespace {

// Checks generateWeek on plans read from JSON through arg::modelPlan, so the JSON shape is
// exercised as well. The tests cover run counts, the kind on each day, gym and commute sessions,
// test weeks, user choices and marathon long runs. Plans come from blockJson blocks, a context
// with VDOT 45, an optional gym count and test weeks, and an optional choices map; runs and ids
// filter the result by sport. Session ids read week:sport:day:kind, the week being the Monday it
// starts on.
Json blockJson(const char* id, const char* kind, const char* start, int weeks, double startKm, double peakKm) {
  return Json{{"id", id},           {"lane", "run"},      {"kind", kind},           {"name", kind},
              {"startWeek", start}, {"weeks", weeks},     {"startKm", startKm},     {"peakKm", peakKm},
              {"cutbackEvery", nullptr}, {"cutbackFactor", 0.8}, {"overrides", Json::object()}};
}

// A parse failure is logged as a test failure and an empty plan is returned, so the test carries
// on and fails on its own checks.
ModelPlan readPlan(const Json& plan) {
  auto parsed = arg::modelPlan(plan);
  EXPECT_TRUE(parsed.has_value()) << (parsed ? "" : parsed.error());
  return parsed.value_or(ModelPlan{});
}

ModelPlan planOf(std::vector<Json> blocks) {
  return readPlan(Json{{"races", Json::array()}, {"goals", Json::array()}, {"blocks", blocks},
                       {"commute", {{"kmPerWeek", 0}, {"exceptions", Json::object()}}}});
}

WeekContext context(int gymPerWeek = 0, std::set<std::string> testWeeks = {}) {
  WeekContext c;
  c.vdot = 45;
  c.gymPerWeek = gymPerWeek;
  c.testWeeks = std::move(testWeeks);
  return c;
}

std::vector<PlannedSession> week(const ModelPlan& plan, const char* date, const WeekContext& c,
                                 const SessionChoices& choices = {}) {
  auto sessions = generateWeek(plan, *calendar::parseDate(date), c, choices);
  EXPECT_TRUE(sessions.has_value()) << (sessions ? "" : sessions.error());
  return sessions.value_or(std::vector<PlannedSession>{});
}

std::vector<const PlannedSession*> runs(const std::vector<PlannedSession>& sessions) {
  std::vector<const PlannedSession*> out;
  for (const PlannedSession& s : sessions)
    if (s.sport == Sport::Run) out.push_back(&s);
  return out;
}

std::vector<std::string> ids(const std::vector<PlannedSession>& sessions, Sport sport) {
  std::vector<std::string> out;
  for (const PlannedSession& s : sessions)
    if (s.sport == sport) out.push_back(s.id);
  return out;
}

Json marathonFocus() { return Json{{"distance", "marathon"}}; }

TEST(GenerateWeek, SmallFocusedWeekIsCutToSixKmPerRunButKeepsTwoRuns) {
  struct Row {
    double km;
    std::optional<int> chosenRuns;
    std::size_t runs;
  };
  // A marathon block peaking at 70 km is level 3: six runs a week.
  for (const Row& row : {Row{20, std::nullopt, 3}, Row{10, std::nullopt, 2}, Row{20, 6, 6}, Row{60, std::nullopt, 6}}) {
    Json b = blockJson("b1", "volume", "2026-03-02", 8, row.km, 70);
    b["focus"] = marathonFocus();
    if (row.chosenRuns) b["runsPerWeek"] = *row.chosenRuns;
    std::vector<PlannedSession> s = week(planOf({b}), "2026-03-02", context());
    EXPECT_EQ(runs(s).size(), row.runs) << row.km << " km";
  }
}

TEST(GenerateWeek, GymOnTuesdayThenThursdayButNotInRecoveryWeeks) {
  ModelPlan base = planOf({blockJson("b1", "base", "2026-03-02", 8, 40, 50)});
  EXPECT_TRUE(ids(week(base, "2026-03-02", context(0)), Sport::Gym).empty());
  // Gym goes on Tuesday (day 1) first, then on Thursday (day 3).
  EXPECT_EQ(ids(week(base, "2026-03-02", context(1)), Sport::Gym), std::vector<std::string>{"2026-03-02:gym:1"});
  EXPECT_EQ(ids(week(base, "2026-03-02", context(2)), Sport::Gym),
            (std::vector<std::string>{"2026-03-02:gym:1", "2026-03-02:gym:3"}));
  std::vector<PlannedSession> gym = week(base, "2026-03-02", context(1));
  auto it = std::find_if(gym.begin(), gym.end(), [](const PlannedSession& s) { return s.sport == Sport::Gym; });
  ASSERT_NE(it, gym.end());
  EXPECT_EQ(it->title, "Gym: strength");
  EXPECT_EQ(it->durationS, 3600);
  EXPECT_EQ(it->load, 27);

  // A recovery block drops gym entirely, while a return-to-run block keeps both sessions.
  EXPECT_TRUE(ids(week(planOf({blockJson("r", "recovery", "2026-03-02", 2, 20, 20)}), "2026-03-02", context(2)), Sport::Gym).empty());
  EXPECT_EQ(ids(week(planOf({blockJson("r", "returnToRun", "2026-03-02", 2, 20, 20)}), "2026-03-02", context(2)), Sport::Gym).size(), 2u);
}

TEST(GenerateWeek, BuildThursdayAlternatesThresholdAndMarathonPace) {
  ModelPlan plan = planOf({blockJson("b1", "build", "2026-03-02", 8, 50, 70)});
  auto thursday = [&](const char* date) {
    std::vector<PlannedSession> s = week(plan, date, context());
    auto it = std::find_if(s.begin(), s.end(), [](const PlannedSession& x) { return x.id.find(":run:3:") != std::string::npos; });
    return it == s.end() ? std::string("none") : it->id;
  };
  // Weeks 0 and 2 of the build get threshold on Thursday, and week 1 gets marathon pace.
  EXPECT_EQ(thursday("2026-03-02"), "2026-03-02:run:3:threshold");
  EXPECT_EQ(thursday("2026-03-09"), "2026-03-09:run:3:marathonPace");
  EXPECT_EQ(thursday("2026-03-16"), "2026-03-16:run:3:threshold");
}

TEST(GenerateWeek, TestWeekTurnsTheThursdayRunIntoTheTest) {
  ModelPlan plan = planOf({blockJson("b1", "base", "2026-03-02", 8, 40, 50)});
  // testWeeks is keyed by the week's Monday. The mid-week date falls in the week of 9 Mar, so its
  // Thursday 12 Mar becomes the test, with an id built from the Monday.
  std::vector<PlannedSession> s = week(plan, "2026-03-11", context(0, {"2026-03-09"}));
  auto it = std::find_if(s.begin(), s.end(), [](const PlannedSession& x) { return x.date == "2026-03-12"; });
  ASSERT_NE(it, s.end());
  EXPECT_EQ(it->id, "2026-03-09:run:3:test");
  EXPECT_EQ(it->type, SessionKind::Test);
  // Not a test week: the Thursday stays an easy run.
  std::vector<PlannedSession> other = week(plan, "2026-03-11", context(0, {"2026-03-02"}));
  EXPECT_EQ(runs(other)[2]->id, "2026-03-09:run:3:easy");
}

TEST(GenerateWeek, RunsAddUpToTheWeekAfterTheRebalance) {
  // For each volume the runs must add up to within 0.75 km of the block's km.
  for (double km : {30.0, 45.0, 62.0}) {
    ModelPlan plan = planOf({blockJson("b1", "base", "2026-03-02", 4, km, km)});
    double total = 0;
    for (const PlannedSession* r : runs(week(plan, "2026-03-02", context()))) total += r->km;
    EXPECT_LT(std::fabs(total - km), 0.75) << km << " km, runs add up to " << total;
  }
}

TEST(GenerateWeek, VolumeAddsRunsAndKeepsMondayFree) {
  // 70 km outside a focus: one run per 10 km, at most 6.
  ModelPlan plan = planOf({blockJson("b1", "base", "2026-03-02", 4, 70, 70)});
  std::vector<PlannedSession> s = week(plan, "2026-03-02", context());
  std::vector<const PlannedSession*> r = runs(s);
  ASSERT_EQ(r.size(), 6u);
  for (const PlannedSession* x : r) EXPECT_NE(x->date, "2026-03-02") << x->id;
}

TEST(GenerateWeek, FocusedLongRunIsCappedByTheDistancesTime) {
  // A 5K block of 100 km would give a 25 km long run; 90 minutes at easy pace is far less.
  Json b = blockJson("b1", "volume", "2026-03-02", 4, 100, 100);
  b["focus"] = Json{{"distance", "5k"}};
  std::vector<PlannedSession> s = week(planOf({b}), "2026-03-02", context());
  auto it = std::find_if(s.begin(), s.end(), [](const PlannedSession& x) { return x.type == SessionKind::Long; });
  ASSERT_NE(it, s.end());
  EXPECT_LE(it->durationS, 90 * 60 + 60);
  EXPECT_LT(it->km, 17);
}

TEST(GenerateWeek, ChoiceKeepsTheIdAndMarksTheSession) {
  ModelPlan plan = planOf({blockJson("b1", "base", "2026-03-02", 4, 40, 40)});
  // The choice is keyed by the generated slot id. The session keeps that id but takes the chosen
  // kind and the chosen flag.
  SessionChoices choices{{"2026-03-02:run:2:easy", SessionChoice{.type = SessionKind::Fartlek, .format = 0, .longVariant = {}}}};
  std::vector<PlannedSession> s = week(plan, "2026-03-02", context(), choices);
  auto it = std::find_if(s.begin(), s.end(), [](const PlannedSession& x) { return x.id == "2026-03-02:run:2:easy"; });
  ASSERT_NE(it, s.end());
  EXPECT_EQ(it->type, SessionKind::Fartlek);
  EXPECT_TRUE(it->chosen);
}

TEST(GenerateWeek, SortedByDateSportAndId) {
  Json plan{{"races", Json::array()},
            {"goals", Json::array()},
            {"blocks", {blockJson("b1", "build", "2026-03-02", 8, 50, 70)}},
            {"commute", {{"kmPerWeek", 40}, {"exceptions", Json::object()}}}};
  // 40 km of commute a week and two gym sessions put a run, a gym session and a ride on the same
  // Tuesday. Within a date the Sport order puts run before gym before ride.
  std::vector<PlannedSession> s = week(readPlan(plan), "2026-03-02", context(2));
  ASSERT_FALSE(s.empty());
  EXPECT_TRUE(std::is_sorted(s.begin(), s.end(), [](const PlannedSession& a, const PlannedSession& b) {
    return std::tie(a.date, a.sport, a.id) < std::tie(b.date, b.sport, b.id);
  }));
  EXPECT_EQ(s[1].id, "2026-03-02:run:1:intervals");
  EXPECT_EQ(s[2].id, "2026-03-02:gym:1");
  EXPECT_EQ(s[3].id, "2026-03-02:ride:1:commute");
}

TEST(GenerateWeek, MarathonChainFixesThePeakLongRun) {
  // v1 covers 2 Mar – 6 Apr, and b2 follows on 13 Apr for six weeks to 18 May. Both have a
  // marathon focus, so the blocks form one chain.
  Json v = blockJson("v1", "volume", "2026-03-02", 6, 80, 80);
  Json b = blockJson("b2", "build", "2026-04-13", 6, 80, 80);
  v["focus"] = marathonFocus();
  b["focus"] = marathonFocus();
  ModelPlan plan = planOf({v, b});
  auto longRun = [&](const char* date) {
    std::vector<PlannedSession> s = week(plan, date, context());
    auto it = std::find_if(s.begin(), s.end(), [](const PlannedSession& x) { return x.type == SessionKind::Long; });
    return it == s.end() ? 0.0 : it->km;
  };
  EXPECT_NEAR(longRun("2026-05-04"), 32, 0.5);     // a peak week
  EXPECT_NEAR(longRun("2026-04-13"), 28.5, 0.5);   // built up towards it
  EXPECT_NEAR(longRun("2026-03-02"), 24, 0.5);     // the normal share: 30 % of 80 km
}

}  // namespace
}  // namespace tarvolen::model
