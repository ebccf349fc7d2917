// The plan library: phase weeks, plan length and peak limits, the suggested
// peak, and fitting a plan into existing blocks. Full block lists of worked
// plans live in cases/plan_builder.json.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/calendar/dates.h"
#include "core/model/library/fit_plan.h"
#include "core/model/library/library_panel.h"
#include "core/model/library/phase_weeks.h"
#include "core/model/library/suggest_peak.h"
#include "tests/core/model_plan_of.h"

namespace {

using namespace tarvolen;
using namespace tarvolen::model;
using namespace tarvolen::model::library;

using test_support::modelOf;

// Checks the plan library in the order the builder panel uses it. phaseWeeks shares build weeks
// over the phases, buildPlan clamps length and peak and collects warnings, and suggestPeak with
// currentVolume proposes a peak. fitPlan then fits the built plan into a plan's existing blocks,
// and previewBlocks and panelTexts turn the fit into what is shown. request() gives every
// buildPlan and fitPlan call the same race date, so the last plan week is always the one starting
// 19 Oct 2026.
TEST(PlanBuilder, BuildWeeksAreSharedOverThePhases) {
  struct Row {
    const char* name;
    DistanceClass distance;
    int buildWeeks;
    std::vector<int> weeks;  // base, hills, speed, threshold, specific
  };
  // In every row the five phase counts add up to buildWeeks, e.g. 3 + 2 + 2 + 4 + 5 = 16.
  const Row rows[] = {
      {"10-week 5K: hills dropped, the spare week to 5K-specific", DistanceClass::FiveK, 9, {2, 0, 2, 2, 3}},
      {"12-week marathon at 60: speed dropped, hills takes a week back", DistanceClass::Marathon, 10, {3, 2, 0, 2, 3}},
      {"18-week marathon at 80", DistanceClass::Marathon, 16, {3, 2, 2, 4, 5}},
      {"minimums exceed even with both optional phases dropped", DistanceClass::Half, 7, {2, 0, 0, 2, 3}},
      {"24-week 10K keeps every phase", DistanceClass::TenK, 23, {5, 3, 4, 5, 6}},
  };
  for (const Row& row : rows) EXPECT_EQ(phaseWeeks(row.distance, row.buildWeeks), row.weeks) << row.name;
}

BuildRequest request(DistanceClass distance, double weeks, double peak) {
  BuildRequest r;
  r.distance = distance;
  r.weeks = weeks;
  r.peakKm = peak;
  r.raceDate = calendar::parseDate("2026-10-25");  // a Sunday; race week 19 Oct
  r.nowMs = 1'000;
  return r;
}

TEST(PlanBuilder, LengthAndPeakAreKeptWithinTheirLimits) {
  struct Row {
    double weeks, peak;
    int builtWeeks;
    double builtPeak;
    std::vector<std::string> warnings;
  };
  // Out-of-range lengths are clamped to 10 or 24 with a warning, while a peak of 10 is raised to
  // 15 without one.
  const Row rows[] = {
      {30, 60, 24, 60, {"Plans run 10\u201324 weeks; using 24."}},
      {8, 60, 10, 60, {"Plans run 10\u201324 weeks; using 10."}},
      {12, 10, 12, 15, {}},
  };
  for (const Row& row : rows) {
    auto built = buildPlan(request(DistanceClass::Half, row.weeks, row.peak));
    ASSERT_TRUE(built);
    EXPECT_EQ(built->weeks, row.builtWeeks) << row.weeks;
    EXPECT_EQ(built->peakKm, row.builtPeak) << row.peak;
    EXPECT_EQ(built->warnings, row.warnings) << row.weeks;
    EXPECT_EQ(calendar::toIso(built->lastWeek), "2026-10-19");
    // The plan fills builtWeeks weeks ending with the race week, so 24 weeks start 23 weeks before
    // 19 Oct.
    EXPECT_EQ(built->startWeek, calendar::addWeeks(built->lastWeek, -(row.builtWeeks - 1)));
  }
}

TEST(PlanBuilder, WarnsOfABigJumpAndAShortLowVolumeMarathon) {
  BuildRequest r = request(DistanceClass::Marathon, 12, 50);
  r.currentKm = 30;
  auto built = buildPlan(r);
  ASSERT_TRUE(built);
  EXPECT_EQ(built->level, 1);
  // 50 / 30 = 1.67, shown as 67 % above the current volume.
  EXPECT_EQ(built->warnings,
            (std::vector<std::string>{"Peak 50 km is 67 % above your current 30 km/week; 12 weeks may be short for "
                                      "that jump (rule of thumb). Lower the peak or pick a longer plan.",
                                      "A marathon at low volume needs time: 16+ weeks are safer than 12."}));
  // 54 / 30 is exactly 1.8, so the jump warning goes, but the 13-week marathon is still under 16
  // weeks.
  r.weeks = 13;  // longer plans allow 1.8 × the current volume
  r.peakKm = 54;
  built = buildPlan(r);
  EXPECT_EQ(built->warnings, std::vector<std::string>{"A marathon at low volume needs time: 16+ weeks are safer than 13."});
}

TEST(PlanBuilder, SuggestedPeak) {
  struct Row {
    const char* name;
    DistanceClass distance;
    std::optional<double> current;
    std::optional<double> goal;
    double km;
    const char* reason;
  };
  // The expected peaks are multiples of 5: 40 × 1.3 = 52 is expected as 50, 40 × 1.6 = 64 as 65
  // and 80 × 0.7 = 56 as 55.
  const Row rows[] = {
      {"no data, no goal", DistanceClass::Marathon, std::nullopt, std::nullopt, 50, "a moderate default"},
      {"30 % above the current volume", DistanceClass::Half, 40, std::nullopt, 50, "30 % above your current volume"},
      {"sub-3 marathon", DistanceClass::Marathon, std::nullopt, 10800, 90, "typical peak for your goal time (rule of thumb)"},
      {"sub-3 marathon capped by a low volume", DistanceClass::Marathon, 40, 10800, 65,
       "typical peak for your goal time (rule of thumb), capped at 60 % above your current 40 km/week"},
      {"a slow goal raised to the current volume", DistanceClass::FiveK, 70, 1800, 70, "your current volume"},
      {"a 40-minute 10K: about 3:04 in a marathon, 80 × 0.7", DistanceClass::TenK, std::nullopt, 2400, 55,
       "typical peak for your goal time (rule of thumb)"},
  };
  for (const Row& row : rows) {
    PeakSuggestion s = suggestPeak(row.distance, row.current, row.goal);
    EXPECT_EQ(s.km, row.km) << row.name;
    EXPECT_EQ(s.reason, row.reason) << row.name;
  }
  EXPECT_EQ(peakHint(suggestPeak(DistanceClass::Half, 40, std::nullopt), 40),
            "Suggested peak: 50 km (30 % above your current volume). Current volume: 40 km/week (last 4 weeks).");
}

TEST(PlanBuilder, CurrentVolumeAveragesTheWeeksWithData) {
  calendar::Day today = *calendar::parseDate("2026-03-04");  // week of 2 Mar
  EXPECT_EQ(currentVolume({}, today), std::nullopt);
  // The four weeks before the week of 2 Mar are 2–23 Feb. Only 9 Feb (50) and 23 Feb (41) have
  // data, so the average is over those two, not four: 91 / 2 = 45.5.
  EXPECT_EQ(currentVolume({{"2026-02-23", 41}, {"2026-02-09", 50}, {"2026-03-02", 90}, {"2026-01-26", 90}}, today),
            46);  // this week and five weeks back are left out; 45.5 rounds up
}

// Blocks made here ramp from startKm to peakKm with a cutback every fourth week at 0.8; a non-run
// lane gets the kind cycling.
records::Block existing(std::string id, std::string start, std::uint32_t weeks, double startKm, double peakKm,
                        std::string lane = "run") {
  records::Block b;
  b.id = id;
  b.lane = lane;
  b.kind = lane == "run" ? "base" : "cycling";
  b.name = "Old " + id;
  b.startWeek = std::move(start);
  b.weeks = weeks;
  b.startKm = startKm;
  b.peakKm = peakKm;
  b.cutbackEvery = 4;
  b.cutbackFactor = 0.8;
  return b;
}

TEST(PlanBuilder, FittingRemovesTrimsAndSplitsRunBlocksOnly) {
  // A 10-week 5K ending in the week of 19 Oct: weeks 17 Aug – 25 Oct, plus a
  // one-week recovery to 1 Nov; the span ends on Monday 2 Nov.
  records::Plan plan;
  // inside lies wholly within the plan span and is removed. around covers the span on both sides
  // and is split, and ride is in another lane and left alone.
  plan.blocks = {existing("inside", "2026-08-17", 4, 40, 40),
                 existing("around", "2026-07-27", 20, 30, 49),  // 27 Jul – 13 Dec
                 existing("ride", "2026-08-03", 10, 100, 100, "ride")};
  // Overrides and cutback weeks are keyed by week index within the block, so a split keeps each
  // one in the piece its week falls in.
  plan.blocks[1].overrides = {{"1", 33}, {"16", 44}, {"17", 45}};
  plan.blocks[1].cutbackWeeks = std::vector<std::uint32_t>{0, 16, 19};
  auto fit = fitPlan(modelOf(plan), request(DistanceClass::FiveK, 10, 40), true);
  ASSERT_TRUE(fit);
  ASSERT_EQ(fit->removed.size(), 1u);
  EXPECT_EQ(fit->removed[0].id, "inside");
  ASSERT_EQ(fit->trimmed.size(), 1u);
  const auto& pieces = fit->trimmed[0].pieces;
  ASSERT_EQ(pieces.size(), 2u);
  // Before: 27 Jul – 16 Aug, weeks 0–2 of the plain ramp 30 → 49 (1 km a week).
  EXPECT_EQ(pieces[0].id, "around");
  EXPECT_EQ(pieces[0].startWeek, "2026-07-27");
  // The plain ramp climbs 30 → 49 in 19 steps of 1 km, so week 2 is 32.
  EXPECT_EQ(pieces[0].weeks, 3u);
  EXPECT_EQ(pieces[0].startKm, 30);
  EXPECT_EQ(pieces[0].peakKm, 32);
  EXPECT_EQ(pieces[0].overrides, (std::map<std::string, double>{{"1", 33}}));
  EXPECT_EQ(pieces[0].cutbackWeeks, std::vector<std::uint32_t>{0});
  // After: 2 Nov – 13 Dec, weeks 14–19, with a new id.
  EXPECT_EQ(pieces[1].id, "b-fit-rs-0");
  EXPECT_EQ(pieces[1].startWeek, "2026-11-02");
  EXPECT_EQ(pieces[1].weeks, 6u);
  EXPECT_EQ(pieces[1].startKm, 44);
  EXPECT_EQ(pieces[1].peakKm, 49);
  EXPECT_EQ(pieces[1].overrides, (std::map<std::string, double>{{"2", 44}, {"3", 45}}));
  EXPECT_EQ(pieces[1].cutbackWeeks, (std::vector<std::uint32_t>{2, 5}));
  EXPECT_EQ(pieces[1].cutbackEvery, 4u);

  EXPECT_EQ(fit->added.back().name, "Recovery");
  EXPECT_EQ(fit->added.back().startWeek, "2026-10-26");
  // before holds the two run blocks the fit touches. after holds both pieces and every added
  // block.
  EXPECT_EQ(fit->before.size(), 2u);
  EXPECT_EQ(fit->after.size(), 2u + fit->added.size());
  EXPECT_EQ(fit->label, "apply \u201c5K, 10 weeks, peak 40 km\u201d");

  // The preview keeps the ride block and shows both pieces and the new blocks.
  auto preview = previewBlocks(modelOf(plan), fit->before, fit->after);
  EXPECT_EQ(preview.front().id, "ride");
  EXPECT_EQ(preview.size(), 1u + fit->after.size());

  // A now of 1 Jul lies before the plan's 17 Aug start, so canApply is true, and changeText names
  // each replaced and each split block.
  PanelTexts texts = panelTexts(*fit, std::nullopt, true, *calendar::parseDate("2026-07-01"));
  EXPECT_EQ(texts.changeText, "Replaces \u201cOld inside\u201d. Splits \u201cOld around\u201d around the plan.");
  EXPECT_TRUE(texts.canApply);
}

TEST(PlanBuilder, PanelWarnsOfARaceTooSoonAndAStartInThePast) {
  // An empty model leaves nothing to remove or split, so no changeText is expected.
  auto fit = fitPlan({}, request(DistanceClass::TenK, 12, 50), false);
  ASSERT_TRUE(fit);
  // Race week 19 Oct; next week from 1 Sep is 7 Sep: 7 Sep – 19 Oct is 7 weeks.
  PanelTexts texts = panelTexts(*fit, Emphasis::Speed, true, *calendar::parseDate("2026-09-01"));
  EXPECT_EQ(texts.warnings,
            (std::vector<std::string>{"The race is only 7 weeks away; plans need 10+ weeks.",
                                      "This plan would start on 3 Aug 2026, in the past: shorten it to 10 weeks or pick "
                                      "a later race."}));
  EXPECT_FALSE(texts.canApply);
  EXPECT_EQ(texts.levelLine, "Level: Advanced \u00b7 Speed emphasis");
  EXPECT_EQ(texts.banner,
            "Preview, not applied: \u201c10K, 12 weeks, peak 50 km\u201d starting 3 Aug 2026. Change it below, drag it "
            "to another week, or:");
  EXPECT_FALSE(texts.changeText);
}

}  // namespace
