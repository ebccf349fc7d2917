// Week edits through the dispatcher with the real week generator, session
// builder and load: the edits must find the generator's sessions by id and
// recompute what an edit changes with the same functions the week view uses.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "core/dispatch/dispatcher.h"
#include "core/json.h"

namespace tarvolen {
namespace {

// A Monday seven days after the block's startWeek of 2026-10-26.
constexpr const char* kWeek = "2026-11-02";  // the second week of the block

// One 8-week run block ramping from 50 to 60 km with no cutbacks, and no races, goals or commute.
// The generated week therefore differs between tests only by the block kind spliced into the text.
Json planWithBlockKind(const char* kind) {
  return Json::parse(std::string(R"({"races": [], "goals": [], "blocks": [{"id": "b-1", "lane": "run", "kind": ")") +
                     kind + R"(", "name": "Autumn", "startWeek": "2026-10-26", "weeks": 8, "startKm": 50,
      "peakKm": 60, "cutbackEvery": null, "cutbackFactor": 0.7, "overrides": {}}],
      "commute": {"kmPerWeek": 0, "exceptions": {}}})");
}

// VDOT 45 sets the paces from which step distances become durations. A gymPerWeek of 0 keeps gym
// sessions out of the week.
const Json kContext = {{"vdot", 45}, {"gymPerWeek", 0}};

class PlannedWeekTest : public ::testing::Test {
 protected:
  // On error the failure is recorded, but a null Json is still returned so the test can carry on
  // and report later mismatches.
  Json call(const char* fn, const Json& args) {
    auto r = dispatcher.call(fn, args);
    EXPECT_TRUE(r.has_value()) << fn << ": " << r.error();
    return r.value_or(Json());
  }
  // Every week uses the same date and context. Null edits give the week exactly as the generator
  // produces it.
  Json week(const Json& plan, const Json& edits) {
    return call("plannedWeek", Json{{"plan", plan}, {"date", kWeek}, {"context", kContext}, {"edits", edits}});
  }
  // Returns null Json when no session has the id, which the tests use to check that a slot no
  // longer exists.
  static Json withId(const Json& sessions, const std::string& id) {
    for (const Json& s : sessions)
      if (s["id"] == id) return s;
    return Json();
  }
  const core::Dispatcher dispatcher;
};

TEST_F(PlannedWeekTest, AStepEditIsMeasuredAndLoadedLikeAGeneratedSession) {
  Json plan = planWithBlockKind("build");
  Json generated = week(plan, Json());
  Json thursday = withId(generated, "2026-11-02:run:3:marathonPace");
  ASSERT_TRUE(thursday.is_object()) << generated.dump();

  Json workout = Json::parse(R"({"steps": [{"kind": "warmup", "zone": "E", "distanceM": 3000},
      {"kind": "repeat", "times": 3, "steps": [{"kind": "work", "zone": "M", "distanceM": 3000},
                                               {"kind": "recovery", "zone": "jog", "durationS": 120}]},
      {"kind": "cooldown", "zone": "E", "distanceM": 2000}]})");
  // Edits start from an empty set for kWeek. The session passed is the generated one, so the saved
  // edit is keyed by that session's id.
  Json edits = call("saveSessionEdit", Json{{"edits", call("emptyWeekEdits", {{"weekStart", kWeek}})},
                                            {"session", thursday},
                                            {"title", "Marathon pace 3×3 km @ MP"},
                                            {"workout", workout}});
  // Regenerating with the edits must apply them to the session that has the same id.
  Json edited = withId(week(plan, edits), thursday["id"]);

  // At VDOT 45: 14 km of steps plus 3 × 120 s of jog at about 6:32 /km
  // (0.92 km); 5 km easy at about 6:00 /km, 9 km at marathon pace 4:56 /km and
  // the 360 s of jog.
  EXPECT_EQ(edited["km"], 14.9);
  EXPECT_EQ(edited["durationS"], 4823);
  // Load is recomputed from the edited steps and their durations, not carried over from the
  // generated session.
  EXPECT_EQ(edited["load"], 84);  // the generated 11 km session had 61
  EXPECT_EQ(thursday["load"], 61);
  EXPECT_EQ(edited["title"], "Marathon pace 3×3 km @ MP");
  EXPECT_EQ(edited["edited"], true);
}

// An edit is bound to a session id. As a volume block the week has no session with Thursday's id,
// so the saved edit finds nothing to apply to.
TEST_F(PlannedWeekTest, ABlockKindChangeLeavesThursdaysEditUnapplied) {
  Json build = planWithBlockKind("build");
  Json thursday = withId(week(build, Json()), "2026-11-02:run:3:marathonPace");
  Json edits = call("saveSessionEdit", Json{{"edits", call("emptyWeekEdits", {{"weekStart", kWeek}})},
                                            {"session", thursday},
                                            {"title", "Steady 12 km"},
                                            {"km", "12"},
                                            {"minutes", "60"}});
  EXPECT_EQ(withId(week(build, edits), thursday["id"])["title"], "Steady 12 km");

  // As a volume block the Thursday run is an easy run: another slot.
  Json volume = planWithBlockKind("volume");
  Json generated = week(volume, Json());
  EXPECT_TRUE(withId(generated, thursday["id"]).is_null());
  // No error is raised: the unmatched edit is ignored, and the edited week is identical to the
  // unedited one.
  EXPECT_EQ(week(volume, edits), generated);
}

// addSession builds the session from the plan's block for that week and returns both the session
// and the updated edits. The id is supplied by the caller.
TEST_F(PlannedWeekTest, AnAddedLongRunIsBuiltForTheWeeksBlockAndShown) {
  Json plan = planWithBlockKind("build");
  Json added = call("addSession", Json{{"edits", call("emptyWeekEdits", {{"weekStart", kWeek}})},
                                       {"plan", plan},
                                       {"context", kContext},
                                       {"id", "s-mhx1k2ab3c"},
                                       {"date", "2026-11-04"},
                                       {"type", "long"}});
  const Json& session = added["session"];
  EXPECT_EQ(session["sport"], "run");
  EXPECT_EQ(session["plannedDate"], "2026-11-04");
  // rfind at position 0 returning 0 is a prefix test: the title starts with "Long run 20 km".
  EXPECT_EQ(session["title"].get<std::string>().rfind("Long run 20 km", 0), 0u) << session["title"];
  EXPECT_GT(session["load"].get<double>(), 0);

  // The week regenerated with the returned edits shows the added session marked as added, with the
  // km that addSession reported.
  Json shown = withId(week(plan, added["edits"]), "s-mhx1k2ab3c");
  EXPECT_EQ(shown["added"], true);
  EXPECT_EQ(shown["km"], session["km"]);

  // A second add with an id already in the edits is refused, even for another date and type.
  auto twice = dispatcher.call("addSession", Json{{"edits", added["edits"]},
                                                  {"plan", plan},
                                                  {"context", kContext},
                                                  {"id", "s-mhx1k2ab3c"},
                                                  {"date", "2026-11-05"},
                                                  {"type", "gym"}});
  ASSERT_FALSE(twice.has_value());
  EXPECT_EQ(twice.error(), "the week already has a session 's-mhx1k2ab3c'");
}

// The plan's own session comes first with a null choice and equals the generated session. Every
// entry keeps the asked-for session's id, and no two entries share a title.
TEST_F(PlannedWeekTest, AlternativesOfTheRealWeekStartWithThePlansSession) {
  Json plan = planWithBlockKind("build");
  Json list = call("sessionAlternatives", Json{{"plan", plan},
                                               {"date", kWeek},
                                               {"context", kContext},
                                               {"edits", nullptr},
                                               {"sessionId", "2026-11-02:run:1:intervals"}});
  ASSERT_GT(list.size(), 1u);
  EXPECT_TRUE(list[0]["choice"].is_null());
  EXPECT_EQ(list[0]["session"], withId(week(plan, Json()), "2026-11-02:run:1:intervals"));
  std::set<std::string> seen;
  for (const Json& option : list) {
    EXPECT_TRUE(seen.insert(option["session"]["title"].get<std::string>()).second) << "titles repeat: " << option;
    EXPECT_EQ(option["session"]["id"], "2026-11-02:run:1:intervals");
  }
}

}  // namespace
}  // namespace tarvolen
