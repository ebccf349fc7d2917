/*
 * Keeps a block's override keys canonical and removes per-week data that lies past its length, so
 * shortened blocks keep no stale weeks.
 */
#include "core/model/block_trim.h"

#include <algorithm>

namespace tarvolen::model {

records::Block trimBlock(records::Block block) {
  block = records::withCanonicalOverrideKeys(std::move(block));
  std::erase_if(block.overrides, [&](const auto& entry) {
    auto index = records::overrideWeekIndex(entry.first);
    return !index || *index >= block.weeks;
  });
  // An absent list stays absent, so a block using the every-n rule is not turned into an explicit
  // list.
  if (block.cutbackWeeks) std::erase_if(*block.cutbackWeeks, [&](std::uint32_t i) { return i >= block.weeks; });
  return block;
}

}  // namespace tarvolen::model
