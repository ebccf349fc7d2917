// The week rules at their thresholds, the move and swap actions, and the
// panel texts, on small weeks built here.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/calendar/dates.h"
#include "core/checks/week_checks.h"
#include "tests/core/model_plan_of.h"

namespace {

using namespace tarvolen;
using namespace tarvolen::checks;
using model::PlannedSession;
using model::SessionKind;
using model::Sport;

using test_support::modelOf;

// The week of Monday 2 Nov 2026.
const calendar::Day kWeek = *calendar::parseDate("2026-11-02");

// Offsets count from the Monday in kWeek, so 0 is Monday and 6 is Sunday; negative offsets reach
// the weeks before, which the load and longest-run maps below rely on.
std::string dayIso(int day) { return calendar::toIso(calendar::addDays(kWeek, day)); }

// Builds a session whose plannedDate equals its date, so it counts as unmoved, titled by its
// kind's name; the sport defaults to running.
PlannedSession session(std::string id, int day, SessionKind type, double km, Sport sport = Sport::Run) {
  PlannedSession s;
  s.id = std::move(id);
  s.date = dayIso(day);
  s.plannedDate = s.date;
  s.sport = sport;
  s.type = type;
  s.title = std::string(model::sessionKindName(type));
  s.km = km;
  // Duration is 330 s per km, truncated to whole seconds: a 30 km long run gets 9900 s, or 165
  // minutes, so the long-duration test sets its own durations.
  s.durationS = static_cast<std::int64_t>(km * 330);
  return s;
}

// Changes only the current date and keeps plannedDate. This is how these tests mark a session the
// user moved, and the planned day is where the check may offer to send it back.
PlannedSession movedTo(PlannedSession s, int day) {
  s.date = dayIso(day);
  return s;
}

// The same sessions serve as both the generated and the edited week, so edit-volume sees no change
// unless a test edits in.sessions afterwards.
WeekCheckInputs week(std::vector<PlannedSession> sessions) {
  WeekCheckInputs in;
  in.weekStart = kWeek;
  // The copy into generated has to come before the move, or generated would be copied from an
  // emptied vector.
  in.generated = sessions;
  in.sessions = std::move(sessions);
  return in;
}

// Runs every check and keeps the findings of one rule, in the order weekChecks returns them.
std::vector<Finding> ofRule(const WeekCheckInputs& in, const std::string& rule) {
  std::vector<Finding> out;
  for (Finding& f : weekChecks(in))
    if (f.rule == rule) out.push_back(std::move(f));
  return out;
}

// The three rows differ in which session was moved and where its planned day lies, and each row
// expects a different session reported and a different fix.
TEST(WeekChecks, HardAfterHardReportsOneSessionAndSeparatesIt) {
  struct Row {
    const char* name;
    std::vector<PlannedSession> sessions;
    std::string reported;
    std::string fix;
    std::optional<std::string> withSession;
  };
  // Tuesday threshold and Wednesday intervals clash; Thursday holds an easy run and Sunday a 22 km
  // long run, which is long enough to count as a key session.
  PlannedSession thresholdTue = session("thr", 1, SessionKind::Threshold, 10);
  PlannedSession intervalsWed = session("int", 2, SessionKind::Intervals, 10);
  PlannedSession easyThu = session("easy", 3, SessionKind::Easy, 8);
  PlannedSession longSun = session("long", 6, SessionKind::Long, 22);
  std::vector<Row> rows = {
      {"neither moved: the later one goes to the nearest free day, swapping with the run there",
       {thresholdTue, intervalsWed, easyThu, longSun},
       "int",
       "Swap the intervals with Thursday's easy.",
       "easy"},
      {"the moved one is reported and goes to the nearest free day",
       {movedTo(session("thr", 3, SessionKind::Threshold, 10), 1), intervalsWed, longSun},
       "thr",
       "Move the threshold to Monday.",
       std::nullopt},
      {"back to its planned day when that is free",
       {movedTo(session("thr", 4, SessionKind::Threshold, 10), 1), intervalsWed, longSun},
       "thr",
       "Move the threshold back to Friday.",
       std::nullopt},
  };
  // Each row must give exactly one finding. Its id is the rule name plus the reported session's
  // id, and its action names the swap partner, or none for a plain move.
  for (const Row& row : rows) {
    auto found = ofRule(week(row.sessions), "hard-after-hard");
    ASSERT_EQ(found.size(), 1u) << row.name;
    EXPECT_EQ(found[0].id, "hard-after-hard:" + row.reported) << row.name;
    EXPECT_EQ(found[0].fix, row.fix) << row.name;
    ASSERT_TRUE(found[0].action) << row.name;
    EXPECT_EQ(found[0].action->withSessionId, row.withSession) << row.name;
  }
  // The first row again: the detail names the later session first. toDate is Thursday, the easy
  // run's day, which the swap exchanges with Wednesday.
  auto found = ofRule(week({thresholdTue, intervalsWed, easyThu, longSun}), "hard-after-hard");
  EXPECT_EQ(found[0].detail,
            "Intervals (Wednesday) is right next to Threshold (Tuesday). Back-to-back hard days leave no time to "
            "absorb the work and raise injury risk.");
  EXPECT_EQ(found[0].action->toDate, "2026-11-05");

  // A long run under 20 km is no key session.
  EXPECT_TRUE(ofRule(week({thresholdTue, session("l", 2, SessionKind::Long, 19.9)}), "hard-after-hard").empty());
}

// Every day from Monday to Sunday holds intervals, so there is no free day to move into, and the
// finding carries no action, only advice.
TEST(WeekChecks, HardAfterHardWithoutAFreeDayAdvisesAnEasyRun) {
  std::vector<PlannedSession> sessions;
  // Session ids run from k0 on Monday to k6 on Sunday.
  for (int d = 0; d < 7; ++d) sessions.push_back(session("k" + std::to_string(d), d, SessionKind::Intervals, 8));
  auto found = ofRule(week(sessions), "hard-after-hard");
  // Each clash reports its later session once: Tuesday to Sunday.
  ASSERT_EQ(found.size(), 6u);
  // Monday's session is never the later one of a pair, so the first finding is Tuesday's k1, and
  // its detail names both hard neighbours.
  EXPECT_EQ(found[0].id, "hard-after-hard:k1");
  EXPECT_FALSE(found[0].action);
  EXPECT_EQ(found[0].fix, "Turn one of them into an easy run.");
  EXPECT_EQ(found[0].detail.rfind("Intervals (Tuesday) is right next to Intervals (Monday) and Intervals (Wednesday).", 0), 0u)
      << found[0].detail;
}

// The row names count only easy plus long km. The 10 km race is left out of the running volume, so
// the first row, 15 + 14.9 = 29.9 km, stays under the 30 km floor and gives no finding.
TEST(WeekChecks, LongShareFromThirtyKmAndAboveTheLimit) {
  struct Row {
    const char* name;
    double longKm, otherKm, limit;
    std::optional<Severity> severity;
  };
  // With the limit at 0.33: 20.5 ÷ 50 = 41 % gives a warning and 20 ÷ 50 = 40 % a note. 17.5 ÷ 50
  // = 35 % is under the 0.4 limit, and 20 ÷ 60 equals the one-third limit exactly, which is not
  // above it.
  const Row rows[] = {
      {"29.9 km of running", 15, 14.9, 0.33, std::nullopt},
      {"41 % of a 50 km week", 20.5, 29.5, 0.33, Severity::Warning},
      {"40 % is a note", 20, 30, 0.33, Severity::Info},
      {"35 % within a marathon chain's limit", 17.5, 32.5, 0.4, std::nullopt},
      {"exactly a third", 20, 40, 1.0 / 3, std::nullopt},
  };
  for (const Row& row : rows) {
    WeekCheckInputs in = week({session("e", 1, SessionKind::Easy, row.otherKm), session("l", 6, SessionKind::Long, row.longKm),
                               session("r", 5, SessionKind::Race, 10)});
    // The limit is an input, set per row, rather than a constant of the check.
    in.longShareLimit = row.limit;
    auto found = ofRule(in, "long-share");
    if (!row.severity) {
      EXPECT_TRUE(found.empty()) << row.name;
      continue;
    }
    ASSERT_EQ(found.size(), 1u) << row.name;
    EXPECT_EQ(found[0].severity, *row.severity) << row.name;
  }
  // Without a race: 20.5 ÷ (20.5 + 29.5) = 41 %. The detail rounds 20.5 km to 21 km and shows the
  // 50 km total.
  WeekCheckInputs in = week({session("e", 1, SessionKind::Easy, 29.5), session("l", 6, SessionKind::Long, 20.5)});
  auto found = ofRule(in, "long-share");
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0].title, "Long run is 41% of the week");
  EXPECT_EQ(found[0].detail,
            "21 km out of 50 km. Rule of thumb: keep the long run around a quarter to a third of weekly running volume.");
}

// The check needs no sessions; only dailyLoad, keyed by ISO day, and raceDates feed it here.
TEST(WeekChecks, AcwrAroundItsThreshold) {
  // 21 days of 40 before the week, then `x` a day: on Sunday the ratio is
  // 28x ÷ (840 + 7x), exactly 1.5 at x = 72.
  auto loads = [](double x, double before) {
    // Days before day -21 are absent from the map, so the 28-day window ending on Sunday holds
    // exactly the 21 days of `before` plus the week.
    std::map<std::string, double> daily;
    for (int d = -21; d < 0; ++d) daily[dayIso(d)] = before;
    for (int d = 0; d < 7; ++d) daily[dayIso(d)] = x;
    return daily;
  };
  WeekCheckInputs in = week({});
  in.dailyLoad = loads(72, 40);
  // At x = 72 the ratio is exactly 1.5, which is not reported, so the threshold is strict.
  EXPECT_TRUE(ofRule(in, "acwr").empty());

  // At x = 73 the ratio is 2044 ÷ 1351 ≈ 1.513, shown as 1.51. The chronic average is 1351 ÷ 28 ≈
  // 48.25, shown as 48.
  in.dailyLoad = loads(73, 40);
  auto found = ofRule(in, "acwr");
  ASSERT_EQ(found.size(), 1u);
  // The id carries the week start, while the title names the Sunday on which the ratio crosses
  // 1.5.
  EXPECT_EQ(found[0].id, "acwr:2026-11-02");
  EXPECT_EQ(found[0].title, "Load spike: ACWR 1.51 on 8 Nov 2026");
  EXPECT_EQ(found[0].detail.rfind("Last 7 days average 73 load/day vs 48 over 28 days (running", 0), 0u) << found[0].detail;

  in.raceDates = {dayIso(6)};  // Sunday left out; Saturday stays below 1.5
  EXPECT_TRUE(ofRule(in, "acwr").empty());

  in.raceDates.clear();
  // Chronic (21 + 28) ÷ 28 = 1.75, so the ratio is 4 ÷ 1.75 ≈ 2.29, yet no finding comes, because
  // the chronic load is below 5.
  in.dailyLoad = loads(4, 1);  // a spike on a chronic load under 5
  EXPECT_TRUE(ofRule(in, "acwr").empty());
}

// Each row gives the longest run per earlier day and one Sunday long run. The finding needs more
// than 10 % over the 30-day best and, from the third row, a gap of at least 1 km.
TEST(WeekChecks, RunSpikeAgainstTheLongestRunOfThirtyDays) {
  struct Row {
    const char* name;
    double longKm;
    std::map<std::string, double> before;
    std::optional<std::string> title;
  };
  // 22 ÷ 20 is exactly 10 % and not reported; 22.1 ÷ 20 is 10.5 %, shown as 11%. 8.9 vs 8 is 11 %
  // but only 0.9 km more. Day -24 is 30 days before Sunday and still counts; day -25 is 31 days
  // before and does not.
  const Row rows[] = {
      {"exactly 10 % longer", 22, {{dayIso(-10), 20}}, std::nullopt},
      {"10.5 % longer", 22.1, {{dayIso(-10), 20}}, "Long run (Sunday) is 11% longer than any run in the last 30 days"},
      {"11 % but under 1 km", 8.9, {{dayIso(-10), 8}}, std::nullopt},
      {"a longer run 30 days before counts", 22.1, {{dayIso(-24), 25}, {dayIso(-10), 20}}, std::nullopt},
      {"a longer run 31 days before does not", 22.1, {{dayIso(-25), 25}, {dayIso(-10), 20}},
       "Long run (Sunday) is 11% longer than any run in the last 30 days"},
  };
  for (const Row& row : rows) {
    WeekCheckInputs in = week({session("l", 6, SessionKind::Long, row.longKm)});
    in.longestRunByDay = row.before;
    auto found = ofRule(in, "run-spike");
    if (!row.title) {
      EXPECT_TRUE(found.empty()) << row.name;
      continue;
    }
    ASSERT_EQ(found.size(), 1u) << row.name;
    EXPECT_EQ(found[0].title, *row.title);
    // Both reporting rows have a 20 km best, so the advised length is 20 × 1.1 = 22 km.
    EXPECT_EQ(found[0].fix, "Keep it to about 22 km and build up over the next weeks.");
  }
  // This week's own runs count, from the edited sessions; without the map nothing.
  WeekCheckInputs in = week({session("m", 2, SessionKind::MediumLong, 21), session("l", 6, SessionKind::Long, 22.1)});
  // Wednesday's 21 km run in this week's sessions raises the best, and 22.1 ÷ 21 is only about 5 %
  // more.
  in.longestRunByDay = std::map<std::string, double>{{dayIso(-10), 20}};
  EXPECT_TRUE(ofRule(in, "run-spike").empty());
  in = week({session("l", 6, SessionKind::Long, 30)});
  EXPECT_TRUE(ofRule(in, "run-spike").empty());
}

// The workout is a 2 km easy warm-up, then reps of one work step and a 60 s jog. With timed set,
// the metres value is reused as seconds, so the work has no distance.
model::Workout workSet(int reps, long metres, model::Zone zone, bool timed = false) {
  model::WorkoutStep work{model::StepKind::Work, zone,
                          timed ? model::StepAmount::seconds(metres) : model::StepAmount::metres(metres)};
  model::WorkoutStep jog{model::StepKind::Recovery, model::Zone::Jog, model::StepAmount::seconds(60)};
  model::Workout w;
  w.steps.push_back(model::WorkoutStep{model::StepKind::Warmup, model::Zone::E, model::StepAmount::metres(2000)});
  w.steps.push_back(model::RepeatGroup{reps, {work, jog}});
  return w;
}

// The Tuesday threshold session has 9 km, so an easy run of 31 km makes a 40 km week, with a cap
// of 4 km of T work.
TEST(WeekChecks, QualityCapOnDistanceWorkOutsideRaceWeeks) {
  auto withThreshold = [](model::Workout w, double easyKm) {
    PlannedSession t = session("t", 1, SessionKind::Threshold, 9);
    t.workout = std::move(w);
    return week({t, session("e", 3, SessionKind::Easy, easyKm)});
  };
  // 40 km week: the T cap is 4 km; 4.5 km is within the 0.5 km margin.
  EXPECT_TRUE(ofRule(withThreshold(workSet(3, 1500, model::Zone::T), 31), "quality-cap").empty());
  // 5 × 1000 m = 5 km is more than the 4.5 km allowed with the margin.
  auto found = ofRule(withThreshold(workSet(5, 1000, model::Zone::T), 31), "quality-cap");
  ASSERT_EQ(found.size(), 1u);
  // The id joins the rule, the session id and the zone, so one session could carry one finding per
  // zone.
  EXPECT_EQ(found[0].id, "quality-cap:t:T");
  EXPECT_EQ(found[0].severity, Severity::Info);  // 5 km is exactly 1.25 × the cap
  EXPECT_EQ(found[0].title, "Threshold (Tuesday): 5.0 km of threshold work");
  EXPECT_EQ(found[0].detail, "Daniels' rule of thumb for one session is \u2264 10 % of the week: 4.0 km in a 40 km week.");
  EXPECT_EQ(found[0].fix, "Cut the main set to about 4 km, or plan it in a higher-volume week.");
  // 6 km is 1.5 × the cap, which raises the severity from info to warning.
  EXPECT_EQ(ofRule(withThreshold(workSet(6, 1000, model::Zone::T), 31), "quality-cap")[0].severity, Severity::Warning);
  // Timed work does not count.
  EXPECT_TRUE(ofRule(withThreshold(workSet(6, 300, model::Zone::T, true), 31), "quality-cap").empty());
  // A race week is never capped.
  WeekCheckInputs raceWeek = withThreshold(workSet(6, 1000, model::Zone::T), 21);
  raceWeek.sessions.push_back(session("race", 6, SessionKind::Race, 10));
  EXPECT_TRUE(ofRule(raceWeek, "quality-cap").empty());
  // Nor a week under 20 km of running.
  EXPECT_TRUE(ofRule(withThreshold(workSet(6, 1000, model::Zone::T), 10), "quality-cap").empty());
}

// The generated week is 40 + 10 = 50 km. Only in.sessions[1], the easy run, is edited, so the
// generated copy stays at 50 km.
TEST(WeekChecks, EditVolumeBeyondTenPercent) {
  struct Row {
    double editedEasyKm;
    std::optional<std::string> title;
  };
  const Row rows[] = {{15, std::nullopt}, {16, "Your edits add 6 km (+12%)"}, {4, "Your edits remove 6 km (-12%)"}};
  for (const Row& row : rows) {
    WeekCheckInputs in = week({session("l", 6, SessionKind::Long, 40), session("e", 2, SessionKind::Easy, 10)});
    in.sessions[1].km = row.editedEasyKm;
    auto found = ofRule(in, "edit-volume");
    if (!row.title) {
      EXPECT_TRUE(found.empty()) << row.editedEasyKm;
      continue;
    }
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].title, *row.title);
    EXPECT_EQ(found[0].fix.has_value(), row.editedEasyKm > 10);
  }
}

// With the default limit of 150 minutes, 155 minutes is not reported and 156 is, so the check
// allows 5 minutes over the limit.
TEST(WeekChecks, LongDurationAboveTheLimitPlusFiveMinutes) {
  PlannedSession run = session("l", 6, SessionKind::Long, 30);
  run.durationS = 155 * 60;
  WeekCheckInputs in = week({run});
  EXPECT_TRUE(ofRule(in, "long-duration").empty());
  in.sessions[0].durationS = 156 * 60;
  auto found = ofRule(in, "long-duration");
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0].title, "Long run (Sunday) takes about 156 minutes");
  EXPECT_EQ(found[0].detail,
            "Rule of thumb: keep long runs under 150 minutes; beyond that, the extra time adds fatigue faster than "
            "fitness.");
  // The advised km scales the run down to the limit: 30 × 150 ÷ 156 ≈ 28.8, shown as 29.
  EXPECT_EQ(found[0].fix, "Shorten it to about 29 km.");
  // At a 180-minute limit, 186 minutes is over 180 + 5, and the detail names the higher limit
  // instead.
  in.longRunLimitMin = 180;
  in.sessions[0].durationS = 186 * 60;
  EXPECT_NE(ofRule(in, "long-duration")[0].detail.find("180 minutes even in a marathon build;"), std::string::npos);
}

// Gym on Monday precedes Tuesday intervals, and the 60 km ride on Wednesday precedes Thursday's
// threshold; both pairs are reported, the gym one first.
TEST(WeekChecks, HeavySessionsTheDayBeforeAKeyRunAndRestDays) {
  PlannedSession gym = session("gym", 0, SessionKind::Gym, 0, Sport::Gym);
  gym.title = "Gym: strength";
  PlannedSession ride = session("ride", 2, SessionKind::Ride, 60, Sport::Ride);
  ride.title = "Ride 60 km";
  // Friday's 20 km commute ride is not among the load-before-key findings, and Friday still counts
  // as a rest day.
  PlannedSession commute = session("com", 4, SessionKind::Commute, 20, Sport::Ride);
  WeekCheckInputs in = week({gym, session("int", 1, SessionKind::Intervals, 10), ride,
                             session("thr", 3, SessionKind::Threshold, 10), commute,
                             session("hm", 5, SessionKind::Progression, 12), session("e", 6, SessionKind::Easy, 8)});
  auto found = ofRule(in, "load-before-key");
  ASSERT_EQ(found.size(), 2u);
  EXPECT_EQ(found[0].id, "load-before-key:gym:int");
  EXPECT_EQ(found[0].title, "Gym the day before a key run");
  EXPECT_EQ(found[0].detail,
            "Gym: strength on Monday is followed by Intervals (Tuesday). Heavy legs going into a key session reduce "
            "its quality.");
  EXPECT_EQ(found[1].title, "Long ride the day before a key run");
  // Friday holds only a commute: a rest day.
  EXPECT_TRUE(ofRule(in, "no-rest").empty());
  // Adding an easy run on Friday leaves no rest day in the week, and no-rest fires once.
  in.sessions.push_back(session("fri", 4, SessionKind::Easy, 6));
  EXPECT_EQ(ofRule(in, "no-rest").size(), 1u);
}

// An ignored finding is matched by its id alone, and the id is built from the session id, so edits
// that keep the session id keep the finding ignored.
TEST(WeekChecks, AnIgnoredFindingStaysIgnoredWhileItsSessionKeepsItsId) {
  auto findingIds = [](const WeekCheckInputs& in) {
    std::vector<std::string> ids;
    for (const Finding& f : weekChecks(in)) ids.push_back(f.id);
    return ids;
  };
  // Adjacent threshold and intervals give a hard-after-hard finding. at(0) throws if no finding
  // appears, so the test stops there rather than ignoring nothing.
  WeekCheckInputs in = week({session("2026-11-02:run:1:threshold", 1, SessionKind::Threshold, 10),
                             session("2026-11-02:run:2:intervals", 2, SessionKind::Intervals, 10)});
  std::set<std::string> ignored = {findingIds(in).at(0)};
  records::Plan plan;
  calendar::Day today = kWeek;

  // Regenerated with new paces: other km and titles, the same slots.
  in.sessions[0].km = 11;
  in.sessions[1].title = "Intervals 6 × 800 m";
  // weekPanel gets only the finding ids, the ignored set, the plan, today and the week start, and
  // counts active and ignored findings from them.
  WeekPanel panel = weekPanel(findingIds(in), ignored, modelOf(plan), today, kWeek);
  EXPECT_EQ(panel.active, 0u);
  EXPECT_EQ(panel.ignored, 1u);
  EXPECT_EQ(panel.subtitle, "0 active \u00b7 1 ignored \u00b7 rules of thumb, not prescriptions");
  EXPECT_EQ(panel.emptyText, "No issues this week.");

  // The intervals moved to another slot of the generator: a new finding.
  in.sessions[1].id = "2026-11-02:run:2:repetitions";
  // The new session id makes a new finding id that is not in the ignored set. With an active
  // finding there is no empty text.
  panel = weekPanel(findingIds(in), ignored, modelOf(plan), today, kWeek);
  EXPECT_EQ(panel.active, 1u);
  EXPECT_EQ(panel.subtitle, "1 active \u00b7 rules of thumb, not prescriptions");
  EXPECT_FALSE(panel.emptyText);
}

// Two recovery blocks of two weeks each: one starts this week and one starts two weeks later, and
// only the block covering this week is listed.
TEST(WeekChecks, PanelListsTheBlockFindingsOfThisWeek) {
  records::Plan plan;
  records::Block recovery;
  recovery.id = "rec";
  recovery.lane = "run";
  recovery.kind = "recovery";
  recovery.name = "Recovery";
  recovery.startWeek = "2026-11-02";
  recovery.weeks = 2;
  recovery.startKm = 70;
  recovery.peakKm = 70;
  recovery.cutbackFactor = 1;
  records::Block later = recovery;
  later.id = "later";
  later.startWeek = "2026-11-16";
  plan.blocks = {recovery, later};
  // No session findings at all, so the empty text speaks only of this week's sessions while the
  // block finding is still shown.
  WeekPanel panel = weekPanel({}, {}, modelOf(plan), kWeek, kWeek);
  ASSERT_EQ(panel.blockFindings.size(), 1u);
  EXPECT_EQ(panel.blockFindings[0].id, "block-type-fit:rec");
  EXPECT_EQ(panel.blockHeading, "From the plan: this week's block");
  EXPECT_EQ(panel.emptyText, "No issues in this week's sessions.");
}

}  // namespace
