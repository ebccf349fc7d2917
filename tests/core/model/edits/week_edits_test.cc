// The week as the user sees it after editing: operations on the record and the
// record applied to a generated week, against a fake week model.
#include <gtest/gtest.h>

#include "core/model/edits/added_session.h"
#include "core/model/edits/apply_week_edits.h"
#include "core/model/edits/edit_operations.h"
#include "core/model/edits/editor_patch.h"
#include "core/model/edits/planned_week.h"
#include "core/model/vocabulary/block_kinds.h"
#include "tests/core/model/edits/fake_week_model.h"

namespace tarvolen::edits {
namespace {

using model::PlannedSession;
using testing::FakeWeekModel;
using testing::runBlock;
using testing::runSession;

// Checks how a week's edit record turns a generated week into the shown week: single edits applied
// to one session, moves, deletes, resets and variant choices run through plannedWeek, and sessions
// the user adds. Each test builds a fresh three-run week in FakeWeekModel (Tue intervals 12 km,
// Thu threshold 13 km, Sun long 26 km). The record functions return a new WeekEdits, so each
// result is assigned back before the next call. shown() is the common path: it asks plannedWeek
// for the week of kWeek, the Monday that also prefixes every slot id, and turns the result into
// JSON so whole weeks compare in one check.
constexpr const char* kWeek = "2026-11-02";

// Dereferences the parse result directly, so it is called only with valid ISO dates.
calendar::Day day(const char* iso) { return *calendar::parseDate(iso); }
// Slot ids read week:sport:day:kind with day 0 as Monday, so day 1 is Tuesday 3 Nov and day 6
// Sunday 8 Nov.
const std::string kTue = "2026-11-02:run:1:intervals";
const std::string kThu = "2026-11-02:run:3:threshold";
const std::string kSun = "2026-11-02:run:6:long";

FakeWeekModel buildWeek() {
  FakeWeekModel m;
  m.week = {runSession(kTue, "2026-11-03", "intervals", "Intervals 5×1 km @ I", 12),
            runSession(kThu, "2026-11-05", "threshold", "Threshold 3×2 km @ T", 13),
            runSession(kSun, "2026-11-08", "long", "Long run 26 km", 26)};
  return m;
}

Json weekJson(const std::vector<PlannedSession>& sessions) {
  Json out = Json::array();
  for (const auto& s : sessions) out.push_back(model::toJson(s));
  return out;
}

// Both overloads read the ref from the session's JSON form, the same form the record stores; the
// dereference expects readSessionRef to succeed.
SessionRef refOf(const Json& session) { return *readSessionRef(session); }
SessionRef refOf(const PlannedSession& session) { return refOf(model::toJson(session)); }

// Returns a static null Json when no session has the id, so a deleted session can be checked with
// is_null instead of a missing reference.
const Json& sessionWithId(const Json& week, const std::string& id) {
  for (const Json& s : week)
    if (s["id"] == id) return s;
  static const Json none;
  return none;
}

// EXPECT rather than ASSERT: a failed plannedWeek logs its error and yields null Json, which then
// fails whatever comparison the caller makes.
Json shown(const FakeWeekModel& m, const WeekEdits& edits) {
  auto week = plannedWeek(day(kWeek), &edits, m);
  EXPECT_TRUE(week.has_value()) << week.error();
  return week ? weekJson(*week) : Json();
}

// Total distance equals metres: 2000 warmup + 5 × (1000 + 400) = 7000 + a cooldown of metres −
// 9000, so workoutOf(11250) is 11.25 km with a 2250 m cooldown.
Json workoutOf(double metres) {
  return Json{
      {"steps",
       Json::array({Json{{"kind", "warmup"}, {"zone", "E"}, {"distanceM", 2000}},
                    Json{{"kind", "repeat"},
                         {"times", 5},
                         {"steps", Json::array({Json{{"kind", "work"}, {"zone", "I"}, {"distanceM", 1000}},
                                                Json{{"kind", "recovery"}, {"zone", "jog"}, {"distanceM", 400}}})}},
                    Json{{"kind", "cooldown"}, {"zone", "E"}, {"distanceM", metres - 9000}}})}};
}

TEST(ApplyEdit, ReplacesWhatTheEntryHoldsAndRecomputesTheLoad) {
  FakeWeekModel m = buildWeek();
  const PlannedSession& tue = m.week[0];
  struct Row {
    const char* name;
    Json entry;
    double km, durationS, load;
    const char* date;
    const char* title;
  };
  // Expected durations are 0.3 s per metre of the unrounded workout: 11,250 m gives 3375 s, not
  // the 3390 s of the rounded 11.3 km. An entry with no workout or km keeps the session's 12 km
  // and 3600 s.
  const Row rows[] = {
      // 11,250 m is a tie at 0.1 km: it rounds up to 11.3.
      {"workout sets km and duration", Json{{"workout", workoutOf(11250)}}, 11.3, 3375, 56, "2026-11-03",
       "Intervals 5×1 km @ I"},
      {"workout km rounds to 0.1", Json{{"workout", workoutOf(11240)}}, 11.2, 3372, 56, "2026-11-03",
       "Intervals 5×1 km @ I"},
      {"typed km and minutes win over the workout",
       Json{{"workout", workoutOf(11250)}, {"km", 14}, {"durationS", 4000}}, 14, 4000, 66, "2026-11-03",
       "Intervals 5×1 km @ I"},
      {"date and title replace, km stays", Json{{"date", "2026-11-04"}, {"title", "Reps"}}, 12, 3600, 60, "2026-11-04",
       "Reps"},
  };
  for (const Row& r : rows) {
    // The record holds one entry for kTue. sessionEditOf has two layers, the outer for a readable
    // entry and the inner for an entry at that id, so both are checked before **edit.
    auto edit = sessionEditOf(WeekEdits{kWeek, {{kTue, r.entry}}, {}}, kTue);
    ASSERT_TRUE(edit.has_value() && edit->has_value()) << r.name;
    auto applied = applyEdit(tue, **edit, m);
    ASSERT_TRUE(applied.has_value()) << r.name;
    const Json out = model::toJson(*applied);
    EXPECT_EQ(out["km"], r.km) << r.name;
    EXPECT_EQ(out["durationS"], r.durationS) << r.name;
    EXPECT_EQ(out["load"], r.load) << r.name;
    EXPECT_EQ(out["date"], r.date) << r.name;
    EXPECT_EQ(out["title"], r.title) << r.name;
    EXPECT_EQ(out["plannedDate"], "2026-11-03") << r.name << ": the planned day never moves";
    EXPECT_EQ(out["edited"], true) << r.name;
  }
}

TEST(WeekEditFlow, MovingBackToThePlannedDayLeavesTheSessionUnedited) {
  FakeWeekModel m = buildWeek();
  WeekEdits edits = emptyWeekEdits(kWeek);
  // Moving Tuesday to Friday 6 Nov writes an entry with the new date, and the shown session is
  // marked edited.
  edits = moveSession(edits, refOf(m.week[0]), "2026-11-06");
  Json week = shown(m, edits);
  const Json& moved = sessionWithId(week, kTue);
  EXPECT_EQ(moved["date"], "2026-11-06");
  EXPECT_EQ(moved["edited"], true);
  EXPECT_EQ(week.back()["id"], kSun) << "the moved session sorts by its new day";

  // Moving back to the planned day 3 Nov drops the entry altogether, so the shown week equals the
  // generated one, with no edited flag.
  edits = moveSession(edits, refOf(moved), "2026-11-03");
  EXPECT_TRUE(edits.sessions.empty());
  EXPECT_EQ(shown(m, edits), weekJson(m.week));
}

TEST(WeekEditFlow, DeletingThenResettingBringsTheSessionBackUnchanged) {
  FakeWeekModel m = buildWeek();
  // The edit is saved before the delete, so the reset must clear both the deletion and the edit to
  // bring back the generated session.
  WeekEdits edits = saveSessionEdit(emptyWeekEdits(kWeek), refOf(m.week[1]),
                                    editorPatch("run", {"Tempo", std::nullopt, Json(10), Json(50)}));
  edits = deleteSession(edits, refOf(m.week[1]));
  EXPECT_TRUE(sessionWithId(shown(m, edits), kThu).is_null());
  edits = resetSession(edits, refOf(m.week[1]));
  EXPECT_EQ(shown(m, edits), weekJson(m.week));
}

TEST(WeekEditFlow, AnotherVariantDropsAStepEditWhileThePlansKeepsIt) {
  FakeWeekModel m = buildWeek();
  // The expected title "intervals #2" is what the fake model generates for this choice; a choice
  // is not an edit, so no edited flag appears.
  WeekEdits edits = setSessionChoice(emptyWeekEdits(kWeek), kThu, Json{{"type", "intervals"}, {"format", 2}});
  Json chosen = sessionWithId(shown(m, edits), kThu);
  EXPECT_EQ(chosen["title"], "intervals #2");
  EXPECT_FALSE(chosen.contains("edited")) << "a choice alone is used by the generator, not applied as an edit";

  // Saved against the ref of the chosen variant. The title is trimmed, and workoutOf(12000) gives
  // the 12 km seen once the plan's own session returns.
  edits = saveSessionEdit(edits, refOf(chosen), editorPatch("run", {" My reps ", workoutOf(12000), Json(), Json()}));
  EXPECT_EQ(sessionWithId(shown(m, edits), kThu)["title"], "My reps");

  // Choosing a different variant shows that variant as generated, and the saved edit is not
  // applied to it.
  WeekEdits other = setSessionChoice(edits, kThu, Json{{"type", "threshold"}, {"format", 1}});
  Json otherShown = sessionWithId(shown(m, other), kThu);
  EXPECT_EQ(otherShown["title"], "threshold #1");
  EXPECT_FALSE(otherShown.contains("edited"));

  // A null choice goes back to the plan's own threshold session, and the edit saved under the same
  // slot id applies to it again.
  WeekEdits plans = setSessionChoice(edits, kThu, std::nullopt);
  Json plansShown = sessionWithId(shown(m, plans), kThu);
  EXPECT_EQ(plansShown["type"], "threshold");
  EXPECT_EQ(plansShown["title"], "My reps");
  EXPECT_EQ(plansShown["km"], 12);
  EXPECT_EQ(plansShown["edited"], true);
}

TEST(WeekEditFlow, AnEditOfASlotThatChangedKindIsIgnoredButKept) {
  FakeWeekModel m = buildWeek();
  WeekEdits edits = saveSessionEdit(emptyWeekEdits(kWeek), refOf(m.week[1]),
                                    editorPatch("run", {"Long tempo", std::nullopt, Json(15), Json(70)}));
  // The block changed: Thursday is now marathon pace, a different slot id.
  m.week[1] = runSession("2026-11-02:run:3:marathonPace", "2026-11-05", "marathonPace", "Marathon pace 12 km @ MP", 16);
  // The entry stays under kThu, but no generated session has that id any more, so the shown week
  // equals the generated one.
  EXPECT_EQ(shown(m, edits), weekJson(m.week));
  EXPECT_TRUE(edits.sessions.contains(kThu)) << "entries are never cleaned up";
}

TEST(WeekEditFlow, PlannedWeekGeneratesWithTheRecordsChoices) {
  FakeWeekModel m = buildWeek();
  WeekEdits edits = setSessionChoice(emptyWeekEdits(kWeek), kSun, Json{{"type", "long"}, {"long", "finish"}});
  // The move is recorded as an edit, not a choice, so the generator is given only Sunday's choice,
  // keyed by slot id.
  edits = moveSession(edits, refOf(m.week[0]), "2026-11-04");
  shown(m, edits);
  // One call to shown means one generation, so exactly one set of choices is recorded.
  ASSERT_EQ(m.choicesSeen.size(), 1u);
  EXPECT_EQ(m.choicesSeen[0], (Json{{kSun, {{"type", "long"}, {"long", "finish"}}}}));
}

TEST(AddedSessions, TakeTheirKindsKmAndTheWeeksBlock) {
  FakeWeekModel m = buildWeek();
  // An added session takes its id, date and kind from the request, and its plannedDate starts
  // equal to its date.
  auto gym = newAddedSession({"s-1", day("2026-11-04"), "gym"}, m);
  ASSERT_TRUE(gym.has_value());
  EXPECT_EQ(model::toJson(*gym), (Json{{"id", "s-1"},
                        {"date", "2026-11-04"},
                        {"plannedDate", "2026-11-04"},
                        {"sport", "gym"},
                        {"type", "gym"},
                        {"title", "Gym: strength"},
                        {"km", 0},
                        {"durationS", 3600},
                        {"load", 60},
                        {"added", true}}));

  // 50 km at 27 km/h is 50 / 27 × 3600 = 6666.7 s, expected as 6667.
  auto ride = newAddedSession({"s-2", day("2026-11-07"), "ride"}, m);
  ASSERT_TRUE(ride.has_value());
  EXPECT_EQ(ride->sport, model::Sport::Ride);
  EXPECT_EQ(ride->title, "Ride 50 km");
  EXPECT_EQ(ride->durationS, 6667) << "50 km at 27 km/h";

  struct Row {
    const char* name;
    std::optional<RunBlockWeek> block;
    double progress;
    bool cutback;
    const char* kind;
    int weekIndex;
  };
  // Expected progress is weekIndex / (weeks − 1): week 2 of 9 gives 2 / 8 = 0.25, and week 4 of 5
  // gives 1.0. With no block, or a one-week block where that would divide by zero, it is 0.5.
  const Row rows[] = {
      {"no block", std::nullopt, 0.5, false, "base", 0},
      {"third week of nine", RunBlockWeek{runBlock("build", 9), 2, true}, 0.25, true, "build", 2},
      {"one-week block", RunBlockWeek{runBlock("speed", 1), 0, false}, 0.5, false, "speed", 0},
      {"last week", RunBlockWeek{runBlock("volume", 5), 4, false}, 1.0, false, "volume", 4},
  };
  for (const Row& r : rows) {
    // m.built collects each option set the fake builder is given, so clearing it lets each row
    // check exactly one build.
    m.block = r.block;
    m.built.clear();
    auto run = newAddedSession({"s-3", day("2026-11-06"), "hills"}, m);
    ASSERT_TRUE(run.has_value()) << r.name;
    ASSERT_EQ(m.built.size(), 1u);
    const auto& o = m.built[0];
    EXPECT_EQ(o.dayKm, 11) << r.name;
    EXPECT_DOUBLE_EQ(o.progress, r.progress) << r.name;
    EXPECT_EQ(o.cutback, r.cutback) << r.name;
    EXPECT_EQ(o.blockKind, model::parseBlockKind(r.kind)) << r.name;
    EXPECT_EQ(o.weekIndex, r.weekIndex) << r.name;
    // Whatever the block, the added run is built with no focus, phase or band; only the block
    // fields vary with the row.
    EXPECT_FALSE(o.focus || o.phase || o.band) << r.name;
    EXPECT_EQ(run->km, 11) << r.name;
    // 3300 s for 11 km is 300 s per km.
    EXPECT_EQ(run->durationS, 3300) << r.name;
    EXPECT_EQ(run->load, 55) << r.name;
    EXPECT_EQ(run->note, "Hill note") << r.name;
    EXPECT_EQ(run->title, "Built hills") << r.name;
    EXPECT_TRUE(run->added && !run->edited) << r.name;
  }
  // A race is not a kind that can be added, and the error names the kind.
  EXPECT_EQ(newAddedSession({"s-4", day("2026-11-06"), "race"}, m).error(), "cannot add a session of kind 'race'");
}

TEST(AddedSessions, ShowInTheWeekWithTheirEditsOnTop) {
  FakeWeekModel m = buildWeek();
  PlannedSession added = *newAddedSession({"s-9", day("2026-11-04"), "easy"}, m);
  WeekEdits edits = addSession(emptyWeekEdits(kWeek), added);
  // km and the fourth value are given as strings. The shown session has 8 km, 2640 s (44 × 60) and
  // load 44, so they are read as numbers.
  edits = saveSessionEdit(edits, refOf(added), editorPatch("run", {"Easy 8 km", std::nullopt, Json("8"), Json("44")}));
  EXPECT_EQ(edits.added[0], model::toJson(added)) << "the added list keeps the session as added";

  Json shownAdded = sessionWithId(shown(m, edits), "s-9");
  EXPECT_EQ(shownAdded["title"], "Easy 8 km");
  EXPECT_EQ(shownAdded["km"], 8);
  EXPECT_EQ(shownAdded["durationS"], 2640);
  EXPECT_EQ(shownAdded["load"], 44);
  EXPECT_EQ(shownAdded["edited"], true);
  EXPECT_EQ(shownAdded["added"], true);

  // Deleting the added session also takes away its edit, leaving a record records::isEmpty counts
  // as empty.
  edits = deleteSession(edits, refOf(added));
  EXPECT_TRUE(records::isEmpty(edits));
}

}  // namespace
}  // namespace tarvolen::edits
