// The week view's session panel, week checks and activity card over the
// workspace: the run matched to a session, where a moved session came from,
// the variants of a key session in a week still ahead, the week's findings
// with the ignored ones marked and each naming the method card of its rule,
// and the planned run an activity matches.
#include <algorithm>
#include <string>

#include <gtest/gtest.h>

#include "core/dispatch/dispatcher.h"
#include "core/json.h"

namespace tarvolen::core {
namespace {

// kWeek starts the block's second week. A session keeps this id after it is moved or has its
// variant changed: the edits below name it by the same id, and detail still finds it.
constexpr const char* kWeek = "2026-11-09";
constexpr const char* kIntervals = "2026-11-09:run:1:intervals";  // Tuesday 10 Nov

// One six-week build block; its second week has intervals on Tuesday and
// marathon pace on Thursday.
Json buildPlan() {
  // No races or goals, so only block and week rules can report anything. A test below clears
  // cutbackEvery to bring out the block's no-cutback finding.
  return Json{{"races", Json::array()},
              {"goals", Json::array()},
              {"blocks", Json::array({Json{{"id", "b-build"},
                                           {"lane", "run"},
                                           {"kind", "build"},
                                           {"name", "Build"},
                                           {"startWeek", "2026-11-02"},
                                           {"weeks", 6},
                                           {"startKm", 50},
                                           {"peakKm", 60},
                                           {"cutbackEvery", 4},
                                           {"cutbackFactor", 0.8},
                                           {"overrides", Json::object()}}})},
              {"commute", {{"kmPerWeek", 0}, {"exceptions", Json::object()}}}};
}

// Moving and elapsed time are set equal. The run loaded below covers 9500 m in 2700 s, which the
// done line shows as 9.5 km in 45:00.
Json run(const char* id, const char* start, double metres, double seconds) {
  return Json{{"id", id},          {"start_local", start},   {"sport_type", "Run"},    {"name", "Morning run"},
              {"distance_m", metres}, {"moving_time_s", seconds}, {"elapsed_time_s", seconds},
              {"relative_effort", nullptr}, {"is_commute", false}, {"is_trainer", false}};
}

// Today is Thursday of the second week; Tuesday's intervals were run.
struct Loaded {
  Dispatcher core;
  Loaded() {
    Json args{{"today", "2026-11-12"},
              {"settings", Json::object()},
              {"plan", buildPlan()},
              {"activities", Json::array({run("garmin:10", "2026-11-10T07:00:00", 9500, 2700)})}};
    // A failed load is only recorded, so later calls fail with "the workspace is not loaded"
    // rather than crashing.
    EXPECT_TRUE(core.call("workspaceLoad", args));
  }
  Json ok(const std::string& fn, const Json& args) {
    CallResult r = core.call(fn, args);
    EXPECT_TRUE(r) << fn << ": " << (r ? "" : r.error());
    return r ? *r : Json();
  }
  // Returns "no error" on success, so comparing the result with an expected error text fails
  // visibly instead of calling error() on a success.
  std::string error(const std::string& fn, const Json& args) {
    CallResult r = core.call(fn, args);
    return r ? "no error" : r.error();
  }
  void moveIntervalsTo(const char* date) {
    // The weekEdits change gives only a new date for the intervals session, named by its unchanged
    // id. `before` is null and nothing is added.
    Json after{{"weekStart", kWeek}, {"sessions", {{kIntervals, {{"date", date}}}}}, {"added", Json::array()}};
    ok("workspaceChange", Json{{"change", {{"kind", "weekEdits"}, {"before", nullptr}, {"after", after}}}});
  }
  Json detail(const char* week, const char* id) { return ok("workspaceSessionDetail", Json{{"weekStart", week}, {"sessionId", id}}); }
};

// Returns a pointer into `findings`, or nullptr when the id is absent, so a test can assert
// presence before dereferencing.
const Json* findingById(const Json& findings, const std::string& id) {
  auto it = std::find_if(findings.begin(), findings.end(), [&](const Json& f) { return f["id"] == id; });
  return it == findings.end() ? nullptr : &*it;
}

TEST(WorkspaceSessionDetail, ShowsTheRunDoneForTheSessionAndTheVariantsOfAKeySessionAhead) {
  Loaded w;
  Json reply = w.detail("2026-11-11", kIntervals);  // any day of the week
  EXPECT_EQ(reply["weekStart"], kWeek);
  // No edits yet: the reply's edits are empty for the week, and so the editor below offers no
  // reset.
  EXPECT_EQ(reply["edits"], (Json{{"weekStart", kWeek}, {"sessions", Json::object()}, {"added", Json::array()}}));
  EXPECT_TRUE(reply["lthr"].is_null());
  const Json& d = reply["detail"];
  EXPECT_EQ(d["head"]["when"], "Tuesday 10 Nov 2026");
  EXPECT_EQ(d["done"], (Json{{"label", "\u2713 Done"},
                             {"text", "9.5 km in 45:00"},
                             {"share", " \u00b7 99 % of the planned distance"},
                             {"link", "Planned vs done \u2192"},
                             {"activityId", "garmin:10"}}));
  EXPECT_TRUE(d["editor"]["reset"].is_null());

  const Json& alt = reply["alternatives"];
  ASSERT_TRUE(alt.is_object());
  // With nothing chosen, the plan's own format is marked both planned and current and carries no
  // choice; choosing it again would change nothing.
  EXPECT_EQ(alt["current"], "The plan's");
  EXPECT_TRUE(alt["back"].is_null());
  ASSERT_FALSE(alt["formats"].empty());
  EXPECT_EQ(alt["formats"][0]["title"], "Intervals 4\u00d71 km @ I \u00b7 the plan's");
  EXPECT_TRUE(alt["formats"][0]["plans"].get<bool>() && alt["formats"][0]["current"].get<bool>());
  EXPECT_TRUE(alt["formats"][0]["choice"].is_null());
  ASSERT_FALSE(alt["others"].empty());
  EXPECT_EQ(alt["othersTitle"], "Or train something else this day (" + std::to_string(alt["others"].size()) + ")");
  // The other day options never repeat the session's own intervals type.
  for (const Json& o : alt["others"]) EXPECT_NE(o["choice"]["type"], "intervals") << o.dump();

  // Choosing another variant marks it chosen and offers the way back.
  Json chosen = alt["others"][0]["choice"];
  // Setting `choice` on the session makes that variant current. The plan's format then loses its
  // current mark and comes back as the `back` offer.
  Json after{{"weekStart", kWeek}, {"sessions", {{kIntervals, {{"choice", chosen}}}}}, {"added", Json::array()}};
  w.ok("workspaceChange", Json{{"change", {{"kind", "weekEdits"}, {"before", nullptr}, {"after", after}}}});
  Json again = w.detail(kWeek, kIntervals)["alternatives"];
  EXPECT_EQ(again["current"], "Chosen here");
  EXPECT_EQ(again["back"], "Back to the plan's: Intervals 4\u00d71 km @ I");
  EXPECT_TRUE(again["others"][0]["current"].get<bool>());
  EXPECT_FALSE(again["formats"][0]["current"].get<bool>());
}

TEST(WorkspaceSessionDetail, AMovedSessionNamesItsPlannedDayAndLosesTheRunOfThatDay) {
  Loaded w;
  w.moveIntervalsTo("2026-11-11");
  const Json d = w.detail(kWeek, kIntervals)["detail"];
  // After the move, the head names the new day and the planned day.
  EXPECT_EQ(d["head"]["when"], "Wednesday 11 Nov 2026 \u00b7 moved from 10 Nov 2026");
  EXPECT_EQ(d["head"]["editorWhen"], "Wednesday 11 Nov 2026 \u00b7 moved from 10 Nov 2026");
  // Done is null because the run took place on the session's planned day, which it has now left.
  EXPECT_TRUE(d["done"].is_null());
  // A reset appears once the session carries an edit.
  EXPECT_EQ(d["editor"]["reset"], (Json{{"label", "Reset"}, {"tooltip", "Back to the generated session"}}));
}

TEST(WorkspaceSessionDetail, PastWeeksOfferNoVariantsAndUnknownSessionsFail) {
  Loaded w;
  // The block's first week is already past, so it offers no variants.
  EXPECT_TRUE(w.detail("2026-11-02", "2026-11-02:run:1:intervals")["alternatives"].is_null());
  // The same id is refused in kWeek because sessions are looked up within the given week only.
  EXPECT_EQ(w.error("workspaceSessionDetail", Json{{"weekStart", kWeek}, {"sessionId", "2026-11-02:run:1:intervals"}}),
            "no session '2026-11-02:run:1:intervals' in the week of 9 Nov 2026");
  EXPECT_EQ(w.error("workspaceSessionDetail", Json{{"weekStart", kWeek}}), "sessionId must be a text");
}

TEST(WorkspaceWeekChecks, FindTheMovedHardSessionAndMarkItIgnored) {
  Loaded w;
  Json before = w.ok("workspaceWeekChecks", Json{{"weekStart", kWeek}});
  // On its planned day the intervals raise no hard-after-hard finding.
  EXPECT_EQ(findingById(before["findings"], std::string("hard-after-hard:") + kIntervals), nullptr);

  // Wednesday's intervals sit next to Thursday's marathon pace; the moved one
  // is reported, with the way back to its own day.
  w.moveIntervalsTo("2026-11-11");
  Json after = w.ok("workspaceWeekChecks", Json{{"weekStart", kWeek}});
  const std::string id = std::string("hard-after-hard:") + kIntervals;
  const Json* clash = findingById(after["findings"], id);
  ASSERT_NE(clash, nullptr) << after.dump();
  // The action moves the session back to its planned day.
  EXPECT_EQ((*clash)["action"], (Json{{"kind", "move"},
                                      {"sessionId", kIntervals},
                                      {"toDate", "2026-11-10"},
                                      {"label", "Move the intervals back to Tuesday"}}));
  EXPECT_FALSE((*clash)["ignored"].get<bool>());
  EXPECT_EQ((*clash)["why"]["cardId"], "hard-easy");
  EXPECT_EQ((*clash)["why"]["text"], "Why: Hard and easy days \u00b7 Published model or practice");
  // Every finding of the panel, the plan's block findings too, names its card.
  for (const Json* list : {&after["findings"], &after["panel"]["blockFindings"]}) {
    for (const Json& f : *list)
      EXPECT_EQ(f["why"], w.ok("methodRuleLink", Json{{"rule", f["rule"]}})) << f.dump();
  }
  // Ignoring keeps the finding listed with `ignored` set, while the active count drops by one and
  // the ignored count and subtitle rise to one.
  const std::size_t active = after["panel"]["active"].get<std::size_t>();
  EXPECT_EQ(after["panel"]["ignored"], 0);

  w.ok("workspaceSetFindingIgnored", Json{{"findingId", id}, {"ignored", true}});
  Json ignored = w.ok("workspaceWeekChecks", Json{{"weekStart", kWeek}});
  EXPECT_TRUE((*findingById(ignored["findings"], id))["ignored"].get<bool>());
  EXPECT_EQ(ignored["panel"]["active"], active - 1);
  EXPECT_EQ(ignored["panel"]["ignored"], 1);
  EXPECT_NE(ignored["panel"]["subtitle"].get<std::string>().find(" \u00b7 1 ignored"), std::string::npos);
}

TEST(WorkspaceWeekChecks, NameTheCardBehindThePlansBlockFindings) {
  // The build without cutbacks: its block rule shows in the week's panel.
  Json plan = buildPlan();
  plan["blocks"][0]["cutbackEvery"] = nullptr;
  Dispatcher core;
  // The load here has no activities, and none are needed for a block rule.
  ASSERT_TRUE(core.call("workspaceLoad", Json{{"today", "2026-11-12"}, {"settings", Json::object()}, {"plan", plan}}));
  Json reply = core.call("workspaceWeekChecks", Json{{"weekStart", kWeek}}).value();
  const Json* block = findingById(reply["panel"]["blockFindings"], "block-no-cutback:b-build");
  ASSERT_NE(block, nullptr) << reply["panel"].dump();
  // This card's `why` also carries `levelExplanation`, which the hard-easy card's check does not
  // look at.
  EXPECT_EQ((*block)["why"], (Json{{"cardId", "block-settings"},
                                   {"text", "Why: Block settings vs type \u00b7 Tarvolen heuristic"},
                                   {"levelExplanation", "Tarvolen's own rule or calibration, with no published "
                                                        "source. The decision log gives the reasoning."}}));
}

TEST(WorkspaceActivityCard, ComparesARunWithThePlannedRunItMatches) {
  Loaded w;
  // Without `hasFile`, the card reports that no activity file is known, and it matches the run to
  // the session planned on its own day.
  Json card = w.ok("workspaceActivityCard", Json{{"activityId", "garmin:10"}});
  EXPECT_EQ(card["sessionId"], kIntervals);
  EXPECT_EQ(card["weekStart"], kWeek);
  EXPECT_EQ(card["detail"]["head"]["planned"]["sessionId"], kIntervals);
  EXPECT_TRUE(card["detail"]["comparison"].is_object());
  EXPECT_EQ(card["detail"]["fileMessage"],
            "No activity file for this one: only its totals are known (Garmin files are fetched for the last 24 months "
            "of runs and rides).");

  // Once the intervals move off its day, the run has no planned run to match.
  w.moveIntervalsTo("2026-11-11");
  // With the intervals moved to Wednesday, the run has no planned session on its day, so both the
  // session id and the comparison are null.
  Json alone = w.ok("workspaceActivityCard", Json{{"activityId", "garmin:10"}, {"hasFile", false}});
  EXPECT_TRUE(alone["sessionId"].is_null());
  EXPECT_TRUE(alone["detail"]["comparison"].is_null());

  EXPECT_EQ(w.error("workspaceActivityCard", Json{{"activityId", "garmin:99"}}), "no activity 'garmin:99'");
}

TEST(WorkspaceSessionPanel, NeedsALoadedWorkspace) {
  const Dispatcher core;
  for (const char* fn : {"workspaceSessionDetail", "workspaceWeekChecks", "workspaceActivityCard"}) {
    // One set of arguments serves all three functions, so each call's only fault is the missing
    // load.
    CallResult r = core.call(fn, Json{{"weekStart", kWeek}, {"sessionId", kIntervals}, {"activityId", "garmin:10"}});
    ASSERT_FALSE(r) << fn;
    EXPECT_EQ(r.error(), "the workspace is not loaded") << fn;
  }
}

}  // namespace
}  // namespace tarvolen::core
