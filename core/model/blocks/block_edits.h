#pragma once
// Edits of a block's weeks: overrides, cutback toggles and the boundary
// between two adjacent blocks. Each returns the changed block (trimmed).
#include <cstdint>
#include <expected>
#include <optional>
#include <string>

#include "core/model/model_plan.h"

namespace tarvolen::model {

// Week i's km becomes max(0, km) (rounded to a whole km when `wholeKm`, as the
// ledger stores it); nullopt removes the override so the week follows the ramp
// again. "week {i} is outside the block" when i ≥ weeks.
std::expected<records::Block, std::string> setOverride(records::Block block, std::uint32_t i, std::optional<double> km,
                                                       bool wholeKm);

// "Reset all weeks": no overrides.
records::Block resetOverrides(records::Block block);

// Adds week i to the block's cutback weeks or removes it, storing the sorted
// result as an explicit list (which from then on decides alone) and dropping
// week i's override. "week {i} is outside the block" when i ≥ weeks.
std::expected<records::Block, std::string> toggleCutbackWeek(records::Block block, std::uint32_t i);

struct BoundaryMove {
  bool changed = false;
  ModelBlock a;
  ModelBlock b;
};

// Moves the boundary between block A and block B that starts the day after A
// ends, in the same lane, by `shift` weeks (positive: A grows, B shrinks).
// Nothing changes when the shift is 0, when either block would be shorter than
// 1 week, or when they are not adjacent. B's overrides and listed cutback weeks
// move with its start (indexes − shift; negative ones are dropped).
BoundaryMove moveBoundary(const ModelBlock& a, const ModelBlock& b, long long shift);

}  // namespace tarvolen::model
