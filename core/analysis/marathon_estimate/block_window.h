#pragma once
// How far back the marathon shape reads volume: over the current chain of
// training blocks, or 12 weeks when no block is building.
#include <optional>
#include <span>
#include <string>

#include "core/records/plan.h"

namespace tarvolen::marathon {

struct BlockWindow {
  int days = 84;
  std::optional<std::string> from;  // start of the block chain
};

inline constexpr int kDefaultWindowDays = 84;

// From the running blocks (other lanes are ignored) and a date: the block
// containing the date, walked back over the blocks that end exactly where the
// next begins; 84 days without a start when there is no such block, when it is
// a recovery, off-season or return-to-run block, or a taper on its own.
// Otherwise days from the chain's start to the date, inclusive, within 56..182.
BlockWindow blockWindow(std::span<const records::Block> blocks, const std::string& date);

}  // namespace tarvolen::marathon
