// Which result sets the paces on a day: the newest point on or before it,
// with the reference as the fallback. (The JSON forms are in cases/fitness.json.)
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/analysis/fitness/fitness_points.h"

namespace tarvolen::fitness {
namespace {

// Every test lasts 1800 s, so only the distance sets its result.
records::FitnessTest test(std::string id, std::string date, double metres) {
  return {.id = std::move(id), .date = std::move(date), .distanceM = metres, .durationS = 1800};
}

records::Race race(std::string id, std::string date, double metres, double resultS) {
  return {.id = std::move(id), .name = "Race " + id, .date = std::move(date), .lane = "run", .distanceM = metres,
          .priority = "A", .resultTimeS = resultS};
}

// This is a 5000 m result in 1200 s with its label and a false last field. Only its date changes
// between cases.
ReferenceResult reference(std::string date) { return {std::move(date), 5000, 1200, "5K reference result", false}; }

struct Choice {
  const char* name;
  std::vector<records::FitnessTest> tests;
  std::vector<records::Race> races;
  std::string referenceDate;
  std::string today;
  FitnessSource source;
  std::string date;
};

TEST(CurrentFitness, NewestPointOnOrBeforeTodayWins) {
  // With today 2026-03-10, the 03-11 test is still ahead, so the 03-01 one wins. A test and a race
  // on one date yield the race. A reference dated today beats an older test. When every test lies
  // ahead, the reference is used even though its own date, 05-01, is also past today.
  const std::vector<Choice> choices = {
      {"a test dated tomorrow does not count yet", {test("t1", "2026-03-01", 7000), test("t2", "2026-03-11", 7670)}, {},
       "2026-01-01", "2026-03-10", FitnessSource::Test, "2026-03-01"},
      {"from its own day it does", {test("t1", "2026-03-01", 7000), test("t2", "2026-03-11", 7670)}, {}, "2026-01-01",
       "2026-03-11", FitnessSource::Test, "2026-03-11"},
      {"a test and a race on one day: the race", {test("t1", "2026-03-01", 7670)},
       {race("r1", "2026-03-01", 10000, 2700)}, "2026-01-01", "2026-03-05", FitnessSource::Race, "2026-03-01"},
      {"a newer reference result replaces a test", {test("t1", "2026-03-01", 7670)}, {}, "2026-03-05", "2026-03-05",
       FitnessSource::Reference, "2026-03-05"},
      {"only future points: the reference", {test("t1", "2026-04-01", 7670)}, {}, "2026-05-01", "2026-03-05",
       FitnessSource::Reference, "2026-05-01"},
  };
  for (const Choice& c : choices) {
    // The arguments go tests, reference, today, races. Only the chosen point's source and date are
    // checked.
    CurrentFitness current = currentFitness(c.tests, reference(c.referenceDate), c.today, c.races);
    EXPECT_EQ(current.point.source, c.source) << c.name;
    EXPECT_EQ(current.point.date, c.date) << c.name;
  }
}

// referenceResult with no input marks itself a placeholder, yet it still yields a VDOT and paces.
TEST(CurrentFitness, StartingEstimateGivesVdot38Point3AndItsPaces) {
  ReferenceResult start = referenceResult({});
  CurrentFitness current = currentFitness({}, start, "2026-03-10", {});
  EXPECT_TRUE(start.placeholder);
  EXPECT_NEAR(current.point.vdot, 38.309, 0.001);
  // 14275.15 s over 42.195 km is about 338.3 s per km, the M pace checked next.
  EXPECT_NEAR(current.marathonS, 14275.15, 0.01);  // 3:57:55
  // The paces are those of the point's VDOT: the marathon pace is the marathon time per km.
  EXPECT_NEAR(current.paces.middle(model::Zone::M), 14275.15 / 42.195, 0.01);
}

}  // namespace
}  // namespace tarvolen::fitness
