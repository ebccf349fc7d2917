/*
 * Shares a plan's build weeks out over the phases of a distance's recipe. Every step works on the
 * in flags and weeks vectors, which are indexed by recipe position. indexOf maps a phase to that
 * position and returns n when the recipe lacks it.
 */
#include "core/model/library/phase_weeks.h"

#include <algorithm>

#include "core/model/library/recipes.h"
#include "core/numbers/rounding.h"

namespace tarvolen::model::library {

std::vector<int> phaseWeeks(DistanceClass distance, int buildWeeks) {
  std::span<const LibraryPhase> phases = recipe(distance);
  std::size_t n = phases.size();
  std::vector<bool> in(n, true);
  auto indexOf = [&](Phase p) {
    for (std::size_t i = 0; i < n; ++i)
      if (phases[i].phase == p) return i;
    return n;
  };
  auto minimums = [&] {
    int sum = 0;
    for (std::size_t i = 0; i < n; ++i)
      if (in[i]) sum += phases[i].minWeeks;
    return sum;
  };
  // The minimums are summed again before each drop. A drop phase missing from the recipe is
  // skipped. For a 5K recipe the minimums add up to 11, so with 10 build weeks only Hills is
  // dropped, leaving 9.
  for (Phase drop : dropOrder(distance)) {
    if (minimums() <= buildWeeks) break;
    if (std::size_t i = indexOf(drop); i < n) in[i] = false;
  }

  double totalShare = 0;
  for (std::size_t i = 0; i < n; ++i)
    if (in[i]) totalShare += phases[i].share;
  std::vector<int> weeks(n, 0);
  int given = 0;
  for (std::size_t i = 0; i < n; ++i) {
    if (!in[i]) continue;
    // With 10 weeks and Hills dropped, the total share is 0.85. Base, Speed and Threshold each get
    // ⌊2.35⌋ = 2 and Specific gets ⌊2.94⌋ = 2, which gives 8.
    weeks[i] = static_cast<int>(numbers::floorCleaned(phases[i].share / totalShare * buildWeeks));
    given += weeks[i];
  }
  // Continuing that example, the 2 spare weeks go to Specific and then Threshold, each ending at
  // 3. The outer loop repeats the cycle until every spare week is handed out.
  for (int spare = buildWeeks - given; spare > 0;) {
    for (Phase p : kSpareWeekOrder) {
      std::size_t i = indexOf(p);
      if (spare == 0 || i == n || !in[i]) continue;
      ++weeks[i];
      --spare;
    }
  }
  for (std::size_t i = 0; i < n; ++i) {
    while (in[i] && weeks[i] < phases[i].minWeeks) {
      std::size_t donor = n;
      int best = 0;
      for (std::size_t j = 0; j < n; ++j) {
        int surplus = in[j] ? weeks[j] - phases[j].minWeeks : 0;
        // The strict comparison keeps the earliest phase on a tie, and phases that are out, or at
        // their minimum, never donate.
        if (surplus > best) {
          best = surplus;
          donor = j;
        }
      }
      // When no phase has a surplus, the phase is left below its minimum.
      if (donor == n) break;
      --weeks[donor];
      ++weeks[i];
    }
  }
  return weeks;
}

}  // namespace tarvolen::model::library
