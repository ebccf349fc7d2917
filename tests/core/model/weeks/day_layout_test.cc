// Day layouts: how slots are removed and added, and how a focus reshapes them.
#include <gtest/gtest.h>

#include <numeric>
#include <ostream>

#include "core/model/weeks/day_layout.h"

namespace tarvolen::model {

// Failures show a slot type by its key.
void PrintTo(const SlotType& type, std::ostream* os) { *os << slotTypeKey(type); }

namespace {

// Checks the DayLayout transforms. setRunCount removes or adds run slots while the shares keep
// summing to 1, and applyEmphasis and applyQualityLimit swap session kinds. adaptTaper,
// withTestSlot and resolveSlotType each settle a single slot. A layout is a list of slots, each
// with a day (0 = Monday), a type and a share of the week's km; days, types and totalShare pull
// those out for comparison.
std::vector<int> days(const DayLayout& layout) {
  std::vector<int> out;
  for (const DaySlot& s : layout) out.push_back(s.day);
  return out;
}

std::vector<SlotType> types(const DayLayout& layout) {
  std::vector<SlotType> out;
  for (const DaySlot& s : layout) out.push_back(s.type);
  return out;
}

double totalShare(const DayLayout& layout) {
  return std::accumulate(layout.begin(), layout.end(), 0.0, [](double sum, const DaySlot& s) { return sum + s.share; });
}

TEST(SetRunCount, RemovesEasyThenRecoveryStridesMediumLongThenQualityByMark) {
  struct Row {
    const char* name;
    DayLayout layout;
    double n;
    std::vector<int> days;
  };
  // The Build template runs on days 1, 2, 3, 4 and 6, as the 4.5 row shows. n is rounded before
  // any slot goes, and the count never drops below 2.
  const Row rows[] = {
      {"smallest easy runs go first", dayTemplate(BlockKind::Build), 4, {1, 3, 4, 6}},
      {"then strides", dayTemplate(BlockKind::Build), 3, {1, 3, 6}},
      {"then the unmarked slot with the smaller share", dayTemplate(BlockKind::Build), 2, {3, 6}},
      {"never fewer than 2", dayTemplate(BlockKind::Build), 1, {3, 6}},
      {"medium-long before quality", focusTemplate(DistanceClass::Marathon, Phase::Specific), 3, {1, 3, 6}},
      {"the second quality session before the main one", focusTemplate(DistanceClass::Marathon, Phase::Specific), 2, {3, 6}},
      {"of equal shares the first goes", dayTemplate(BlockKind::ReturnToRun), 2, {3, 6}},
      {"an easy Sunday goes before recovery runs", dayTemplate(BlockKind::Recovery), 3, {1, 3, 5}},
      {"4.5 rounds to 5", dayTemplate(BlockKind::Build), 4.5, {1, 2, 3, 4, 6}},
  };
  for (const Row& row : rows) {
    DayLayout out = setRunCount(row.layout, row.n);
    EXPECT_EQ(days(out), row.days) << row.name;
    // Whatever is removed, the remaining shares must still sum to 1.
    EXPECT_NEAR(totalShare(out), 1.0, 1e-12) << row.name;
  }
}

TEST(SetRunCount, AddsEasyRunsOnFreeDaysAndKeepsTheReservedDayForLast) {
  DayLayout base = dayTemplate(BlockKind::Base);  // Tue Wed Thu Sat Sun
  // Free days are filled Friday first and Monday last: six runs add day 4, seven add day 0 as
  // well.
  EXPECT_EQ(days(setRunCount(base, 6)), (std::vector<int>{1, 2, 3, 4, 5, 6}));
  EXPECT_EQ(days(setRunCount(base, 7)), (std::vector<int>{0, 1, 2, 3, 4, 5, 6}));
  // Friday is reserved: Monday is used instead, Friday only for a seventh run.
  EXPECT_EQ(days(setRunCount(base, 6, 4)), (std::vector<int>{0, 1, 2, 3, 5, 6}));
  EXPECT_EQ(days(setRunCount(base, 7, 4)), (std::vector<int>{0, 1, 2, 3, 4, 5, 6}));

  // Before scaling, the non-long shares are 0.70 + 0.12 = 0.82. Multiplying by 0.70 / 0.82 brings
  // them back to 0.70, so with the 0.30 long run the total is 1.
  DayLayout six = setRunCount(base, 6);
  // The new Friday starts at 0.12 (below the smallest easy share, 0.16); then
  // everything but the long run is scaled to fill 0.70.
  EXPECT_DOUBLE_EQ(six[3].share, 0.12 * 0.70 / 0.82);
  EXPECT_DOUBLE_EQ(six[5].share, 0.30);
  EXPECT_NEAR(totalShare(six), 1.0, 1e-12);
}

TEST(Emphasis, ChangesSessionsJudgedOnTheLayoutBeforeTheChange) {
  using S = SessionKind;
  // Each swap is decided on the layout as it was before any swap, so a slot changed earlier does
  // not steer a later one.
  EXPECT_EQ(types(applyEmphasis(focusTemplate(DistanceClass::TenK, Phase::Specific), Emphasis::Threshold)),
            (std::vector<SlotType>{S::Threshold, S::Easy, S::Threshold, S::Easy, S::Strides, S::Long}));
  // With intervals in the layout threshold becomes repetitions, else intervals.
  EXPECT_EQ(types(applyEmphasis(focusTemplate(DistanceClass::TenK, Phase::Threshold), Emphasis::Speed)),
            (std::vector<SlotType>{S::Repetitions, S::Easy, S::Intervals, S::Easy, S::Strides, S::Long}));
  EXPECT_EQ(types(applyEmphasis(focusTemplate(DistanceClass::Marathon, Phase::Threshold), Emphasis::Speed)),
            (std::vector<SlotType>{S::Intervals, S::MediumLong, S::Progression, S::Easy, S::Strides, S::Long}));
  // With a medium-long run speed work becomes easy, else medium-long.
  EXPECT_EQ(types(applyEmphasis(focusTemplate(DistanceClass::Marathon, Phase::Specific), Emphasis::Endurance)),
            (std::vector<SlotType>{S::Easy, S::MediumLong, S::MarathonPace, S::Easy, S::Strides, S::Long}));
  EXPECT_EQ(types(applyEmphasis(focusTemplate(DistanceClass::FiveK, Phase::Specific), Emphasis::Endurance)),
            (std::vector<SlotType>{S::MediumLong, S::Easy, S::MediumLong, S::Easy, S::Strides, S::Long}));
}

TEST(QualityLimit, ByPhaseAndLevel) {
  using S = SessionKind;
  // At level 1 both quality slots go, the hill sprints to strides and the fartlek to easy. Level 2
  // keeps only the q1 hill sprints, and level 3 changes nothing.
  DayLayout base = focusTemplate(DistanceClass::Half, Phase::Base);  // hill sprints q1, fartlek q2
  EXPECT_EQ(types(applyQualityLimit(base, Phase::Base, 1)),
            (std::vector<SlotType>{S::Strides, S::Easy, S::Easy, S::Easy, S::Strides, S::Long}));
  EXPECT_EQ(types(applyQualityLimit(base, Phase::Base, 2)),
            (std::vector<SlotType>{S::HillSprints, S::Easy, S::Easy, S::Easy, S::Strides, S::Long}));
  EXPECT_EQ(applyQualityLimit(base, Phase::Base, 3), base);
  DayLayout hills = focusTemplate(DistanceClass::Half, Phase::Hills);
  // Level 1 in the hills phase keeps the hills slot, but slot 2 becomes an easy run with its
  // quality mark cleared to 0.
  DayLayout limited = applyQualityLimit(hills, Phase::Hills, 1);
  EXPECT_EQ(types(limited), (std::vector<SlotType>{S::Hills, S::Easy, S::Easy, S::Easy, S::Strides, S::Long}));
  EXPECT_EQ(limited[2].q, 0);
  EXPECT_EQ(applyQualityLimit(hills, Phase::Hills, 2), hills);
}

TEST(Taper, RacePaceSessionOnTheMarathonPaceDay) {
  // Index 2 of the taper template is the Thursday; only the half marathon gets its race pace
  // there.
  auto thursday = [](DistanceClass d) { return adaptTaper(dayTemplate(BlockKind::Taper), d)[2].type; };
  EXPECT_EQ(thursday(DistanceClass::Half), SessionKind::HalfMarathonPace);
  EXPECT_EQ(thursday(DistanceClass::Marathon), SessionKind::Threshold);
  EXPECT_EQ(thursday(DistanceClass::TenK), SessionKind::Threshold);
  EXPECT_EQ(thursday(DistanceClass::FiveK), SessionKind::Threshold);
}

TEST(TestSlot, ThursdayElseTuesdayElseAnAddedThursday) {
  // The base template's Thursday, index 2, becomes the test.
  DayLayout base = withTestSlot(dayTemplate(BlockKind::Base));
  EXPECT_EQ(base[2].day, 3);
  EXPECT_EQ(base[2].type, SessionKind::Test);
  DayLayout tuesday = withTestSlot({{1, SessionKind::Strides, .4}, {6, SessionKind::Long, .6}});
  EXPECT_EQ(tuesday[0].type, SessionKind::Test);
  // With neither a Tuesday nor a Thursday, a Thursday test is inserted in day order with share 0.
  DayLayout neither = withTestSlot({{2, SessionKind::Easy, .3}, {5, SessionKind::Easy, .3}, {6, SessionKind::Long, .4}});
  EXPECT_EQ(days(neither), (std::vector<int>{2, 3, 5, 6}));
  EXPECT_EQ(neither[1].type, SessionKind::Test);
  EXPECT_EQ(neither[1].share, 0);
}

TEST(ResolveSlot, MediumLongUnder12KmAndAlternatingPlaceholders) {
  // The medium-long km is share × week km: 0.17 × 70 = 11.9 falls under 12 and becomes easy, while
  // 0.2 × 60 = 12 stays medium-long.
  EXPECT_EQ(resolveSlotType({2, SessionKind::MediumLong, .17}, 70, 0), SessionKind::Easy);  // 11.9 km
  EXPECT_EQ(resolveSlotType({2, SessionKind::MediumLong, .2}, 60, 0), SessionKind::MediumLong);  // 12 km
  // For placeholders the last argument picks the kind: here even values give the first of the pair
  // and odd values the second.
  EXPECT_EQ(resolveSlotType({3, SlotPlaceholder::ThresholdOrMP, .17}, 60, 0), SessionKind::Threshold);
  EXPECT_EQ(resolveSlotType({3, SlotPlaceholder::ThresholdOrMP, .17}, 60, 1), SessionKind::MarathonPace);
  EXPECT_EQ(resolveSlotType({1, SlotPlaceholder::IntervalsOrThreshold, .13}, 60, 2), SessionKind::Intervals);
  EXPECT_EQ(resolveSlotType({1, SlotPlaceholder::IntervalsOrThreshold, .13}, 60, 3), SessionKind::Threshold);
}

}  // namespace
}  // namespace tarvolen::model
