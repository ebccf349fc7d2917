// Progress files: eight weeks made from a fixture history, written and read
// back, and the coach's report of them.
#include <gtest/gtest.h>

#include "core/share/progress_making.h"
#include "core/share/progress_report.h"
#include "tests/core/share/share_fixture.h"

namespace tarvolen::share {
namespace {

using calendar::parseDate;
using testing::modelPlanOf;
using testing::runBlockJson;

// Elapsed time is set equal to moving time, and average speed is distance over moving time.
// sourceSportType is "Ride" for rides and "Run" otherwise.
load::Activity activity(const std::string& id, const std::string& start, load::SportGroup sport, double km,
                        double movingS, const std::string& name = "Run") {
  load::Activity a;
  a.id = id;
  a.startLocal = start;
  a.sport = sport;
  a.sourceSportType = sport == load::SportGroup::Ride ? "Ride" : "Run";
  a.name = name;
  a.distanceM = km * 1000;
  a.movingTimeS = movingS;
  a.elapsedTimeS = movingS;
  a.avgSpeedMps = a.distanceM / movingS;
  return a;
}

// Seconds at single heart rates.
metrics::ActivityMetrics withHeartRate(std::initializer_list<std::pair<int, double>> secondsAt) {
  metrics::ActivityMetrics m;
  // lo starts above every listed rate and hi below them, so the first pair sets both.
  int lo = 300, hi = 0;
  for (const auto& [bpm, s] : secondsAt) lo = std::min(lo, bpm), hi = std::max(hi, bpm);
  // There is one bin per beat from lo to hi. For {172, 1800} and {150, 900}, lo is 150 and there
  // are 23 bins: bin 0 holds 900 s and bin 22 holds 1800 s.
  metrics::HeartRateHistogram hist{lo, std::vector<double>(hi - lo + 1, 0)};
  // A rate given twice adds its seconds into the same bin.
  for (const auto& [bpm, s] : secondsAt) hist.s[bpm - lo] += s;
  m.hrHist = hist;
  return m;
}

// Today is Wednesday 4 March 2026, so the eight weeks run from 5 January to
// the week of 23 February. The plan's "Base" block covers them at 30 → 44 km.
ProgressRequest fixtureRequest() {
  // Eight weeks from 5 January end with the week of 23 February. With no cutbacks the plan climbs
  // 2 km a week from 30 to 44, so week 6 plans 42.
  Json base = runBlockJson("b-base", "Base", "2026-01-05", 8, 30, 44);
  base["cutbackEvery"] = nullptr;
  // spring starts on 2 March, after the reported weeks, and is expected under ahead. The ride
  // block starting that same day is not.
  Json spring = runBlockJson("b-spring", "Spring", "2026-03-02", 6, 44, 50);
  Json ride = runBlockJson("b-ride", "Rides", "2026-03-02", 4, 80, 90);
  ride["lane"] = "ride";
  // r-jan lies inside the weeks, r-dec before the first of them and r-ride in the ride lane. Only
  // r-jan is expected in the file, and g-dec drops out with its race.
  Json plan{{"races", Json::array({Json{{"id", "r-jan"}, {"name", "January 10K"}, {"date", "2026-01-25"}, {"lane", "run"},
                                        {"distanceM", 10000}, {"priority", "B"}, {"resultTimeS", 2500}},
                                   Json{{"id", "r-dec"}, {"name", "December 5K"}, {"date", "2025-12-01"}, {"lane", "run"},
                                        {"distanceM", 5000}, {"priority", "C"}},
                                   Json{{"id", "r-ride"}, {"name", "Sportive"}, {"date", "2026-02-01"}, {"lane", "ride"},
                                        {"distanceM", 100000}, {"priority", "C"}}})},
            {"goals", Json::array({Json{{"kind", "race"}, {"id", "g-jan"}, {"label", "41 min"}, {"raceId", "r-jan"},
                                        {"targetTimeS", 2460}},
                                   Json{{"kind", "race"}, {"id", "g-dec"}, {"label", "20 min"}, {"raceId", "r-dec"},
                                        {"targetTimeS", 1200}},
                                   Json{{"kind", "longTerm"}, {"id", "g-long"}, {"label", "Sub 3"}, {"distanceM", 42195},
                                        {"targetTimeS", 10800}, {"byDate", "2027-04-01"}}})},
            {"blocks", Json::array({base, spring, ride})},
            {"commute", Json{{"kmPerWeek", 0}, {"exceptions", Json::object()}}}};
  ProgressRequest r;
  r.athlete = "Mia";
  r.weeks = 8;
  // A Wednesday, so the week of 2 March is still running, and only the eight weeks before it are
  // reported.
  r.today = *parseDate("2026-03-04");
  r.plan = modelPlanOf(plan);
  // In the week of 5 January, a-test and a-easy give 18 km over two runs and a-ride gives 25.4 km
  // of riding. a-nohr, which has no metrics, is the only run of the next week.
  r.activities = {
      activity("a-test", "2026-01-07T18:00:00", load::SportGroup::Run, 8, 2700, "Threshold test 30'"),
      activity("a-easy", "2026-01-09T07:00:00", load::SportGroup::Run, 10, 3300),
      activity("a-ride", "2026-01-10T09:00:00", load::SportGroup::Ride, 25.4, 3600),
      activity("a-car", "2026-01-11T09:00:00", load::SportGroup::Run, 100, 1800),  // too fast: not counted
      activity("a-nohr", "2026-01-14T07:00:00", load::SportGroup::Run, 12, 3900),
      activity("a-hard", "2026-02-18T07:00:00", load::SportGroup::Run, 11.25, 2400),
      activity("a-now", "2026-03-03T07:00:00", load::SportGroup::Run, 6, 1800),  // this week: not reported
  };
  // LTHR 172 from the test: Z3 starts at 155, Z5a at 172, Z5b at 177.
  metrics::ActivityMetrics test = withHeartRate({{172, 1800}, {150, 900}});
  // The file reports this effort as 7670 m in 1800 s with an lthr of 172, which is 171.6 rounded.
  test.best30 = metrics::Best30{600, 7670, 171.6};
  r.metrics["a-test"] = test;
  r.metrics["a-easy"] = withHeartRate({{140, 3000}, {150, 290}});
  // 10 minutes at 180, 20 at 160 and 9.5 at 140: the 40 minutes that week 6 splits as 10 hard, 20
  // moderate and 10 easy.
  r.metrics["a-hard"] = withHeartRate({{180, 600}, {160, 1200}, {140, 570}});
  // t-old, from November, falls before the first week and is not listed. t-1, the latest test,
  // sets the fitness figures.
  r.fitnessTests = {records::FitnessTest{"t-1", "2026-02-01", 7700, 1800, 173, std::nullopt},
                    records::FitnessTest{"t-old", "2025-11-01", 7000, 1800, std::nullopt, std::nullopt}};
  return r;
}

TEST(ProgressFile, EightWeeksFromAFixtureHistory) {
  auto made = makeProgressFile(fixtureRequest());
  ASSERT_TRUE(made) << made.error();
  const ProgressFile& f = made->file;
  EXPECT_EQ(f.from, "2026-01-05");
  EXPECT_EQ(f.to, "2026-02-23");
  EXPECT_EQ(f.exportedAt, "2026-03-04");
  ASSERT_EQ(f.weeks.size(), 8u);
  Json weeks = Json::array();
  for (const ProgressWeek& w : f.weeks) weeks.push_back(w.weekStart);
  EXPECT_EQ(weeks.dump(), R"(["2026-01-05","2026-01-12","2026-01-19","2026-01-26","2026-02-02","2026-02-09",)"
                          R"("2026-02-16","2026-02-23"])");

  Json first = toJson(f)["weeks"][0];
  // In week 0, 15 minutes at 150 and about 55 at 140 or 150 give 70 easy, and 30 minutes at 172
  // count as moderate. The 25.4 km of riding is written as 25, and a-car's 100 km is not counted.
  EXPECT_EQ(first.dump(), R"({"weekStart":"2026-01-05","block":"Base","plannedKm":30,"doneKm":18,"runs":2,)"
                          R"("longestRunKm":10,"mix":{"easy":70,"moderate":30,"hard":0,"unknown":0},"rideKm":25})");
  // a-nohr has no metrics, so its 65 minutes (3900 s) count as unknown.
  EXPECT_EQ(toJson(f)["weeks"][1]["mix"].dump(), R"({"easy":0,"moderate":0,"hard":0,"unknown":65})");
  // The 11.25 km of a-hard is written as 11.3.
  EXPECT_EQ(toJson(f)["weeks"][6].dump(), R"({"weekStart":"2026-02-16","block":"Base","plannedKm":42,"doneKm":11.3,)"
                                          R"("runs":1,"longestRunKm":11.3,"mix":{"easy":10,"moderate":20,"hard":10,)"
                                          R"("unknown":0},"rideKm":0})");
  // No activity falls in the week of 23 February; a-now, on 3 March, is in the current week.
  EXPECT_EQ(toJson(f)["weeks"][7]["doneKm"], 0);

  // The entered test and the 30′ effort found in the file, by date.
  ASSERT_EQ(f.tests.size(), 2u);
  // The 30-minute effort from a-test on 7 January and t-1 on 1 February, in date order.
  EXPECT_EQ(toJson(f)["tests"].dump(), R"([{"date":"2026-01-07","distanceM":7670,"durationS":1800,"lthr":172,"vdot":52.5},)"
                                       R"({"date":"2026-02-01","distanceM":7700,"durationS":1800,"lthr":173,"vdot":52.7}])");
  // Running races from the first week on, and goals whose race is sent.
  ASSERT_EQ(f.races.size(), 1u);
  EXPECT_EQ(f.races[0].id, "r-jan");
  ASSERT_EQ(f.goals.size(), 2u);
  EXPECT_EQ(records::goalId(f.goals[0]), "g-jan");
  EXPECT_EQ(records::goalId(f.goals[1]), "g-long");
  // vdot and basis come from t-1, the most recent of the tests.
  EXPECT_EQ(f.fitness.vdot, 52.7);
  EXPECT_EQ(f.fitness.basis, "30\u2032 test: 7.70 km on 2026-02-01");
  ASSERT_EQ(f.ahead.size(), 1u);
  EXPECT_EQ(f.ahead[0].id, "b-spring");
  EXPECT_EQ(made->message, "Saved your progress for 8 weeks. Send the file to your coach.");
  // The name is built from the athlete and today's date.
  EXPECT_EQ(made->fileName, "Mia-progress-2026-03-04.tarvolen");

  auto read = readProgressFile(made->text);
  ASSERT_TRUE(read) << read.error();
  // Writing the read file gives back the same text.
  EXPECT_EQ(progressFileText(*read), made->text);
}

TEST(ProgressFile, RefusedUntilActivitiesLoadAndForOtherLengths) {
  ProgressRequest r = fixtureRequest();
  r.activitiesLoaded = false;
  // The rest of the request is the valid fixture, so only the loading flag can cause this refusal.
  EXPECT_EQ(makeProgressFile(r).error(), "Your activities are still loading.");
  r.activitiesLoaded = true;
  r.weeks = 5;
  // Five weeks are refused, where the fixture's eight are accepted.
  EXPECT_FALSE(makeProgressFile(r));
}

TEST(ProgressReport, TotalsOverPlannedWeeks) {
  ProgressFile f;
  // Week fields in order are start, block, planned km, done km, runs, longest run, mix and ride
  // km. The third week has no block and plans 0 km.
  f.weeks = {ProgressWeek{"2026-01-05", "Base", 40, 36, 4, 14, {}, 0},   // 90 %
             ProgressWeek{"2026-01-12", "Base", 40, 30, 3, 12, {}, 0},   // 75 %
             ProgressWeek{"2026-01-19", std::nullopt, 0, 12.4, 2, 8, {}, 0}};
  f.races = {records::Race{"r-1", "Half", "2026-01-18", "run", 21097.5, "A", std::nullopt, 5700},
             records::Race{"r-2", "Later", "2026-05-01", "run", 10000, "B", std::nullopt, std::nullopt},
             records::Race{"r-3", "Aimed", "2026-06-01", "run", 10000, "B", std::nullopt, std::nullopt}};
  f.goals = {records::RaceGoal{"g-1", "40 min", "r-3", 2400}};
  ProgressReport r = progressReport(f);
  // Totals use only planned weeks: 40 + 40 planned and 36 + 30 done. The 12.4 km of the unplanned
  // week is left out.
  EXPECT_EQ(r.plannedKm, 80);
  EXPECT_EQ(r.doneKm, 66);
  // 66 of 80 is 82.5 %, shown as 83 %.
  EXPECT_EQ(r.done, "83 %");
  EXPECT_EQ(r.weeksPlanned, 2);
  // Only the first week, at 90 %, counts as reached; the second, at 75 %, does not.
  EXPECT_EQ(r.weeksReached, 1);
  EXPECT_EQ(r.weeks[0].donePct, 90);
  EXPECT_EQ(r.weeks[2].donePct, std::nullopt);
  // Half, which has a result, and Aimed, which has a goal, are reported; Later has neither and is
  // left out.
  ASSERT_EQ(r.races.size(), 2u);
  EXPECT_EQ(r.races[0].name, "Half");
  // The second race carries its goal's target time, matched through raceId.
  EXPECT_EQ(r.races[1].targetTimeS, 2400);

  ProgressFile unplanned;
  unplanned.weeks = {ProgressWeek{"2026-01-05", std::nullopt, 0, 20, 2, 10, {}, 0}};
  // With no planned week, the done text is "no plan" instead of a percentage.
  EXPECT_EQ(progressReport(unplanned).done, "no plan");
}

}  // namespace
}  // namespace tarvolen::share
