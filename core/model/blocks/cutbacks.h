#pragma once
// Which weeks of a block are lighter (cutback) weeks.
#include <cstdint>
#include <vector>

#include "core/records/plan.h"

namespace tarvolen::model {

// An explicit `cutbackWeeks` list (even an empty one) decides alone. Otherwise,
// with `cutbackEvery` n > 1, week i (0-based) is lighter when i + 1 is a
// multiple of n and i is not the block's last week. Otherwise none.
bool isCutbackWeek(const records::Block& block, std::uint32_t i);

// The block's cutback week indexes in ascending order, from the list or the rule.
std::vector<std::uint32_t> cutbackWeekIndexes(const records::Block& block);

}  // namespace tarvolen::model
