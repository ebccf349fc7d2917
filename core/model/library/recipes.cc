/*
 * Holds the fixed tables and small rules the plan library sizes a plan with. Each distance's
 * recipe lists five phases in build order: base, hills, speed, threshold and a race-specific
 * phase. Only hills and speed are marked optional. In each table the shares add up to 1.0, for
 * example 0.20 + 0.15 + 0.20 + 0.20 + 0.25 for the 5K. The remaining functions map a distance
 * class to constants: default length, taper length, taper fractions, recovery weeks and the peak
 * factor. Each switch falls back to the marathon value or 1 when given a value outside the four
 * classes.
 */
#include "core/model/library/recipes.h"

namespace tarvolen::model::library {

namespace {

constexpr LibraryPhase kFiveK[] = {
    {Phase::Base, BlockKind::Base, "Base", 0.20, 2, false},
    {Phase::Hills, BlockKind::Speed, "Hills", 0.15, 2, true},
    {Phase::Speed, BlockKind::Speed, "Speed", 0.20, 2, true},
    {Phase::Threshold, BlockKind::Threshold, "Threshold", 0.20, 2, false},
    {Phase::Specific, BlockKind::Build, "5K-specific", 0.25, 3, false},
};
constexpr LibraryPhase kTenK[] = {
    {Phase::Base, BlockKind::Base, "Base", 0.20, 2, false},
    {Phase::Hills, BlockKind::Speed, "Hills", 0.15, 2, true},
    {Phase::Speed, BlockKind::Speed, "Speed", 0.20, 2, true},
    {Phase::Threshold, BlockKind::Threshold, "Threshold", 0.20, 2, false},
    {Phase::Specific, BlockKind::Build, "10K-specific", 0.25, 3, false},
};
// The half and marathon tables differ from each other only in the specific phase's name. Compared
// with the shorter races, they give more minimum base weeks and a volume-kind threshold phase.
constexpr LibraryPhase kHalf[] = {
    {Phase::Base, BlockKind::Base, "Base", 0.20, 3, false},
    {Phase::Hills, BlockKind::Speed, "Hills", 0.15, 2, true},
    {Phase::Speed, BlockKind::Speed, "Speed", 0.15, 2, true},
    {Phase::Threshold, BlockKind::Volume, "Threshold & endurance", 0.25, 2, false},
    {Phase::Specific, BlockKind::Build, "Half-specific", 0.25, 3, false},
};
constexpr LibraryPhase kMarathon[] = {
    {Phase::Base, BlockKind::Base, "Base", 0.20, 3, false},
    {Phase::Hills, BlockKind::Speed, "Hills", 0.15, 2, true},
    {Phase::Speed, BlockKind::Speed, "Speed", 0.15, 2, true},
    {Phase::Threshold, BlockKind::Volume, "Threshold & endurance", 0.25, 2, false},
    {Phase::Specific, BlockKind::Build, "Marathon-specific", 0.25, 3, false},
};

// The two short distances drop Hills before Speed, and the half and marathon drop Speed before
// Hills.
constexpr Phase kDropShort[] = {Phase::Hills, Phase::Speed};  // 5k, 10k
constexpr Phase kDropLong[] = {Phase::Speed, Phase::Hills};   // half, marathon

}  // namespace

std::span<const LibraryPhase> recipe(DistanceClass distance) {
  switch (distance) {
    case DistanceClass::FiveK: return kFiveK;
    case DistanceClass::TenK: return kTenK;
    case DistanceClass::Half: return kHalf;
    case DistanceClass::Marathon: return kMarathon;
  }
  return kMarathon;
}

std::span<const Phase> dropOrder(DistanceClass distance) {
  bool shortRace = distance == DistanceClass::FiveK || distance == DistanceClass::TenK;
  // A distance outside FiveK and TenK, including an out-of-range value, gets the long-race order.
  return shortRace ? std::span<const Phase>(kDropShort) : std::span<const Phase>(kDropLong);
}

int defaultPlanWeeks(DistanceClass distance) {
  switch (distance) {
    case DistanceClass::FiveK: return 10;
    case DistanceClass::TenK: return 12;
    case DistanceClass::Half: return 14;
    case DistanceClass::Marathon: return 18;
  }
  return 18;
}

// For a marathon both conditions must hold: a peak of 95 km over 15 weeks still gives 2, while a
// peak of 90 km over 16 weeks gives 3.
int taperWeeks(DistanceClass distance, double peakKm, int planWeeks) {
  switch (distance) {
    case DistanceClass::Marathon: return peakKm >= 90 && planWeeks >= 16 ? 3 : 2;
    case DistanceClass::Half: return planWeeks >= 14 ? 2 : 1;
    case DistanceClass::FiveK:
    case DistanceClass::TenK: return 1;
  }
  return 1;
}

// With a peak of 80 km, a taper of 3 or more weeks runs from 64 km down to 32 km. A count of 1 or
// less, including 0, gives 0.6 for both weeks.
TaperFractions taperFractions(int weeks) {
  if (weeks >= 3) return {0.8, 0.4};
  if (weeks == 2) return {0.7, 0.45};
  return {0.6, 0.6};
}

int recoveryWeeks(DistanceClass distance) {
  switch (distance) {
    case DistanceClass::FiveK:
    case DistanceClass::TenK: return 1;
    case DistanceClass::Half: return 2;
    case DistanceClass::Marathon: return 3;
  }
  return 1;
}

double typicalPeakFactor(DistanceClass distance) {
  switch (distance) {
    case DistanceClass::FiveK: return 0.6;
    case DistanceClass::TenK: return 0.7;
    case DistanceClass::Half: return 0.8;
    case DistanceClass::Marathon: return 1;
  }
  return 1;
}

}  // namespace tarvolen::model::library
