#pragma once
// The plan library's recipes: the phases of a build for each race distance,
// and the constants that size a plan (lengths, taper, recovery, typical peak).
#include <array>
#include <span>
#include <string_view>

#include "core/model/vocabulary/block_kinds.h"
#include "core/model/vocabulary/distance_classes.h"
#include "core/model/vocabulary/phases.h"

namespace tarvolen::model::library {

struct LibraryPhase {
  Phase phase;
  BlockKind kind;
  std::string_view name;
  double share;  // of the build weeks
  int minWeeks;
  bool optional;  // may be dropped when the weeks are short
};

// The phases in build order.
std::span<const LibraryPhase> recipe(DistanceClass distance);

// The optional phases in the order they are dropped when the weeks are short.
std::span<const Phase> dropOrder(DistanceClass distance);

// The order in which spare weeks are handed out.
inline constexpr std::array<Phase, 5> kSpareWeekOrder = {Phase::Specific, Phase::Threshold, Phase::Base, Phase::Speed,
                                                         Phase::Hills};

inline constexpr int kMinPlanWeeks = 10;
inline constexpr int kMaxPlanWeeks = 24;
inline constexpr double kMinPeakKm = 15;

// 5k 10, 10k 12, half 14, marathon 18.
int defaultPlanWeeks(DistanceClass distance);

// Marathon 3 when the peak is at least 90 km and the plan 16 weeks or more,
// else 2; half 2 from 14 weeks, else 1; 5k and 10k 1.
int taperWeeks(DistanceClass distance, double peakKm, int planWeeks);

struct TaperFractions {
  double first;
  double last;
};
// Taper km of the first and last taper week as fractions of the peak.
TaperFractions taperFractions(int taperWeeks);

// Weeks of recovery after the race: 1 (5k, 10k), 2 (half), 3 (marathon).
int recoveryWeeks(DistanceClass distance);

// The share of the typical marathon peak a distance's plan peaks at.
double typicalPeakFactor(DistanceClass distance);

}  // namespace tarvolen::model::library
