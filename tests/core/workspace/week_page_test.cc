// The week page from the workspace: the week of any day, the strip's done
// weeks from heart rate, the grid's done runs, and the page kept per revision.
#include <string>

#include "tests/core/workspace/workspace_fixture.h"

namespace tarvolen::test_support {
namespace {

// An 8-week base block from 5 Oct (cutback in its 4th week) before a 10K on
// 29 Nov; one run in the week of 19 Oct with Garmin zone times, one run on
// Tuesday 3 Nov; today Wednesday 4 Nov.
Json weekPageLoad() {
  // The block runs eight weeks from Monday 5 Oct, up to the week of 23 Nov, which holds the Sunday
  // 29 Nov race.
  Json b{{"id", "b1"},          {"lane", "run"},       {"kind", "base"},     {"name", "Autumn base"},
         {"startWeek", "2026-10-05"}, {"weeks", 8},   {"startKm", 40},      {"peakKm", 56},
         {"cutbackEvery", 4},   {"cutbackFactor", 0.8}, {"overrides", Json::object()}};
  Json plan{{"races", Json::array({race("r1", "City 10K", "2026-11-29", 10000)})},
            {"goals", Json::array()},
            {"blocks", Json::array({b})},
            {"commute", {{"kmPerWeek", 0}, {"exceptions", Json::object()}}}};
  // a1's zone times add up to 3000 s, the same as its moving time. Zones 1 to 3 hold 2400 s (40′),
  // and zones 4 and 5 hold 300 s each. a2 has no zone times.
  Json activities = Json::array(
      {Json{{"id", "a1"}, {"start_local", "2026-10-20T07:00:00"}, {"sport_type", "Run"}, {"name", "Easy"},
            {"distance_m", 10000}, {"moving_time_s", 3000}, {"hr_zones_s", {600, 1200, 600, 300, 300}}},
       Json{{"id", "a2"}, {"start_local", "2026-11-03T07:00:00"}, {"sport_type", "Run"}, {"name", "Tuesday"},
            {"distance_m", 8000}, {"moving_time_s", 2400}}});
  // Wednesday 4 Nov, so the week of 2 Nov is the current one, and the weeks before it count as
  // done.
  return Json{{"today", "2026-11-04"},
              {"settings", {{"ref_distance", "5K"}, {"ref_time_s", "1200"}, {"ref_date", "2026-09-01"}}},
              {"plan", plan},
              {"activities", activities}};
}

// Parses with exceptions turned off. An error reply such as "error: ..." gives a discarded value,
// and the expectation then prints the raw text.
Json page(WorkspaceCalls& calls, const std::string& day) {
  std::string text = calls.text("workspaceWeekView", Json{{"weekStart", day}});
  Json parsed = Json::parse(text, nullptr, false);
  EXPECT_FALSE(parsed.is_discarded()) << text;
  return parsed;
}

TEST(WeekPage, ShowsTheWeekOfAnyDayWithItsBlockAndNeighbours) {
  WorkspaceCalls calls;
  calls.ok("workspaceLoad", weekPageLoad());
  // 5 Nov is a Thursday, so the page answers for Monday 2 Nov. That is week 5 of the block (5 Oct
  // plus 4 weeks) and three weeks before the race week of 23 Nov.
  Json p = page(calls, "2026-11-05");
  EXPECT_EQ(p["weekStart"], "2026-11-02");
  EXPECT_EQ(p["heading"], "2 Nov 2026");
  EXPECT_EQ(p["previous"], "2026-10-26");
  EXPECT_EQ(p["next"], "2026-11-09");
  EXPECT_EQ(p["thisWeek"], "2026-11-02");
  EXPECT_EQ(p["hasEdits"], false);
  EXPECT_EQ(p["overview"]["insight"], "Autumn base, week 5 of 8 \u00b7 3 weeks to City 10K");
  EXPECT_EQ(p["overview"]["banner"], nullptr);
  EXPECT_EQ(p["tiles"][0]["value"], "Autumn base \u2197");
  EXPECT_EQ(p["tiles"][0]["note"], "week 5/8 \u00b7 plan 48 km");
  EXPECT_EQ(p["tiles"][0]["blockId"], "b1");

  // Race three weeks on: the strip runs to its week + 1.
  const Json& strip = p["strip"];
  // Six weeks before the current one and four after it. 2 Nov plus 3 weeks is the race week at
  // index 9, and one week more is index 10, which makes 11 weeks.
  EXPECT_EQ(strip["window"], (Json{{"before", 6}, {"after", 4}}));
  ASSERT_EQ(strip["weeks"].size(), 11u);
  EXPECT_EQ(strip["weeks"][6]["current"], true);
  EXPECT_EQ(strip["weeks"][9]["race"], true);
  // Index 2 is 5 Oct (2 Nov minus 4 weeks), and 8 weeks from there end at index 9, the race week.
  EXPECT_EQ(strip["blocks"], Json::parse(R"([{"first":2,"count":8,"blockId":"b1","name":"Autumn base"}])"));

  // The week of 19 Oct is done: its run's zone times, zones 1-3 easy.
  const Json& done = strip["weeks"][4];
  EXPECT_EQ(done["weekStart"], "2026-10-19");
  EXPECT_EQ(done["done"], true);
  EXPECT_EQ(done["km"], 10);
  // Values are in minutes. Zones 1 to 3 make 600 + 1200 + 600 s = 40′ easy, zone 4 is 300 s = 5′
  // moderate, and zone 5 is 300 s = 5′ hard.
  EXPECT_EQ(done["mix"], (Json{{"easy", 40}, {"moderate", 5}, {"hard", 5}, {"unknown", 0}}));
  EXPECT_EQ(done["tooltip"][2], "Running, done 10 km \u00b7 50\u2032");
  // 40′ of the 50′ moving time is 80 %.
  EXPECT_EQ(done["tooltip"][3], "Easy 40\u2032 \u00b7 80 %");
  EXPECT_EQ(done["tooltip"].back(), "From heart rate (your zones of the time)");
  // A done week without runs is empty.
  EXPECT_EQ(strip["weeks"][5]["mix"]["unknown"], 0);
  // Index 7 is the week of 9 Nov, after today's week, so it is not done and its mix comes from the
  // planned paces.
  EXPECT_EQ(strip["weeks"][7]["done"], false);
  EXPECT_EQ(strip["weeks"][7]["tooltip"].back(), "From the planned paces");

  // Tuesday's run is listed as done; Wednesday (today) and later are not.
  ASSERT_EQ(p["days"].size(), 7u);
  // days[1] is Tuesday 3 Nov, the day of a2.
  EXPECT_EQ(p["days"][1]["done"][0]["activityId"], "a2");
  EXPECT_EQ(p["days"][2]["today"], true);
}

TEST(WeekPage, AWeekWithoutBlockOrRunsShowsTheBanner) {
  WorkspaceCalls calls;
  calls.ok("workspaceLoad", weekPageLoad());
  // The week of 14 Dec comes after the block's last week and after the race, and no activity falls
  // in it.
  Json p = page(calls, "2026-12-16");
  EXPECT_EQ(p["overview"]["insight"], "No running block this week");
  EXPECT_EQ(p["tiles"][0]["value"], "No running block");
  EXPECT_EQ(p["trains"]["empty"], "No running planned.");
  EXPECT_TRUE(p["overview"]["banner"].is_string());
  for (const Json& d : p["days"]) EXPECT_EQ(d["rest"], true) << d["date"];
}

TEST(WeekPage, IsKeptPerRevisionAndFollowsAWeekEdit) {
  WorkspaceCalls calls;
  calls.ok("workspaceLoad", weekPageLoad());
  // Both dates fall in the week of 2 Nov. The second call must return the same text without
  // generating a week, which shows the page is kept while the revision stays the same.
  std::string first = calls.text("workspaceWeekView", Json{{"weekStart", "2026-11-02"}});
  std::uint64_t generated = calls.ws.weeksGenerated();
  EXPECT_EQ(calls.text("workspaceWeekView", Json{{"weekStart", "2026-11-04"}}), first);
  EXPECT_EQ(calls.ws.weeksGenerated(), generated);

  Json p = Json::parse(first);
  std::string moved;
  // Picks the first session that is not already on Saturday 7 Nov, so the edit really moves
  // something.
  for (const Json& d : p["days"])
    for (const Json& s : d["sessions"])
      if (moved.empty() && d["date"] != "2026-11-07") moved = s["id"];
  ASSERT_FALSE(moved.empty());
  Json before{{"weekStart", "2026-11-02"}, {"sessions", Json::object()}, {"added", Json::array()}};
  Json after = before;
  // Saturday 7 Nov is days[5] of the Monday-first week checked below.
  after["sessions"][moved] = Json{{"date", "2026-11-07"}};
  calls.ok("workspaceChange", Json{{"change", {{"kind", "weekEdits"}, {"before", before}, {"after", after}}}});

  Json edited = page(calls, "2026-11-02");
  // The recorded edit raises the revision, so the kept page is not served again.
  EXPECT_GT(edited["revision"].get<std::uint64_t>(), p["revision"].get<std::uint64_t>());
  EXPECT_EQ(edited["hasEdits"], true);
  bool found = false;
  for (const Json& s : edited["days"][5]["sessions"])
    if (s["id"] == moved) found = s["marked"] == true;
  EXPECT_TRUE(found) << edited["days"][5].dump();
}

TEST(WeekPage, AnswersOnlyOnceLoaded) {
  WorkspaceCalls calls;
  EXPECT_EQ(calls.text("workspaceWeekView", Json{{"weekStart", "2026-11-02"}}), "error: the workspace is not loaded");
  calls.ok("workspaceLoad", weekPageLoad());
  // Month 13 fails as a date only after loading, since before loading the not-loaded error comes
  // first.
  EXPECT_EQ(calls.text("workspaceWeekView", Json{{"weekStart", "2026-13-02"}}), "error: invalid date '2026-13-02'");
}

}  // namespace
}  // namespace tarvolen::test_support
