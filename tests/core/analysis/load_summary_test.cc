// The load summary's windows over a long history: which weeks are averaged and
// which can be the peak. (Short histories are in cases/load.json.)
#include <gtest/gtest.h>

#include "core/analysis/load/week_summary.h"
#include "core/calendar/dates.h"

namespace tarvolen::load {
namespace {

calendar::Day day(const char* iso) { return *calendar::parseDate(iso); }

Activity run(calendar::Day on, double km) {
  Activity a;
  a.id = "run-" + calendar::toIso(on);
  a.startLocal = calendar::toIso(on) + "T07:00:00";
  a.sport = SportGroup::Run;
  a.sourceSportType = "Run";
  a.distanceM = km * 1000;
  a.movingTimeS = km * 330;
  return a;
}

// One run on the Monday of each of 30 weeks from 2026-01-05, of (week number + 1) km,
// except a 100 km week 20 weeks before the date of the summary.
std::vector<Activity> history() {
  std::vector<Activity> runs;
  for (int w = 0; w < 30; ++w) runs.push_back(run(calendar::addWeeks(day("2026-01-05"), w), w == 9 ? 100 : w + 1));
  return runs;
}

TEST(LoadSummary, PeakLooksOnlyAtTheLast16CompletedWeeks) {
  // The summary's week is week 29 (2026-07-27); completed are 0..28; the window 13..28.
  std::optional<LoadSummary> s = loadSummary(history(), day("2026-07-29"));
  ASSERT_TRUE(s.has_value());
  ASSERT_EQ(s->weeks.size(), 30u);
  ASSERT_TRUE(s->peakRunWeek.has_value());
  EXPECT_EQ(s->peakRunWeek->weekStart, "2026-07-20");  // week 28, 29 km, not week 9's 100 km
  EXPECT_DOUBLE_EQ(s->peakRunWeek->runKm, 29);
}

TEST(LoadSummary, AveragesTheLast4CompletedWeeksNotTheCurrentOne) {
  std::optional<LoadSummary> s = loadSummary(history(), day("2026-07-29"));
  ASSERT_TRUE(s.has_value());
  EXPECT_DOUBLE_EQ(s->avg4w.runKm, (26 + 27 + 28 + 29) / 4.0);
  EXPECT_DOUBLE_EQ(s->avg4w.hours, (26 + 27 + 28 + 29) * 330 / 3600.0 / 4);
}

TEST(LoadSummary, PeakInsideTheWindowWinsWhenItIsThere) {
  // On 2026-03-25 (week 11) the 100 km week 9 is within the window.
  std::optional<LoadSummary> s = loadSummary(history(), day("2026-03-25"));
  ASSERT_TRUE(s.has_value() && s->peakRunWeek.has_value());
  EXPECT_EQ(s->peakRunWeek->weekStart, "2026-03-09");
  // The summary follows the series to its date: 42 entries back is CTL six weeks ago.
  ASSERT_EQ(s->series.size(), 80u);
  EXPECT_DOUBLE_EQ(s->ctl6wAgo, s->series[80 - 1 - 42].ctl);
  EXPECT_EQ(s->today.date, "2026-03-25");
}

}  // namespace
}  // namespace tarvolen::load
