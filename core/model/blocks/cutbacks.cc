/*
 * Decides which weeks are cutbacks from a block's explicit list or from its every-n rule, and the
 * list wins even when it is empty. cutbackWeekIndexes gives the same answer as a sorted index list
 * with no duplicates.
 */
#include "core/model/blocks/cutbacks.h"

#include <algorithm>

namespace tarvolen::model {

bool isCutbackWeek(const records::Block& block, std::uint32_t i) {
  if (block.cutbackWeeks) {
    const auto& list = *block.cutbackWeeks;
    return std::find(list.begin(), list.end(), i) != list.end();
  }
  if (block.cutbackEvery && *block.cutbackEvery > 1) {
    bool last = block.weeks > 0 && i == block.weeks - 1;
    // E.g. every 4 over 8 weeks: week 3 qualifies, and week 7 would too but is the last week, so
    // only {3}.
    return (static_cast<std::uint64_t>(i) + 1) % *block.cutbackEvery == 0 && !last;
  }
  return false;
}

std::vector<std::uint32_t> cutbackWeekIndexes(const records::Block& block) {
  std::vector<std::uint32_t> out;
  if (block.cutbackWeeks) {
    // The list is sorted and deduplicated here but not filtered by range, so indexes past the
    // block's length can appear.
    out = *block.cutbackWeeks;
    std::sort(out.begin(), out.end());
    out.erase(std::unique(out.begin(), out.end()), out.end());
    return out;
  }
  for (std::uint32_t i = 0; i < block.weeks; ++i)
    if (isCutbackWeek(block, i)) out.push_back(i);
  return out;
}

}  // namespace tarvolen::model
