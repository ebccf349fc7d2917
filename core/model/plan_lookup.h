#pragma once
// Lookups over a plan's blocks by lane and date.
#include <optional>
#include <string_view>
#include <vector>

#include "core/model/block_span.h"
#include "core/model/vocabulary/lanes.h"

namespace tarvolen::model {

// The first block of the plan's list in that lane whose span covers the
// date's Monday; null when none does. (The lane-week series shows the later of
// two overlapping blocks instead.)
const ModelBlock* blockAt(const ModelPlan& plan, Lane lane, Day date);

// The latest of all block ends and race dates; none for a plan with neither.
// Races whose date is no date are ignored.
std::optional<Day> planEnd(const ModelPlan& plan);

// The other blocks of the block's lane (by id) that share a day with it, in
// plan order.
std::vector<const ModelBlock*> overlappingBlocks(const ModelPlan& plan, const ModelBlock& block);

struct FreeSlot {
  Day startWeek;
  int weeks = 0;
};

// How many times the free-slot search steps past covered weeks before giving up.
inline constexpr int kFreeSlotMaxSteps = 260;

// The first week from the date's Monday not covered by a block of the lane
// (stepping at most 260 weeks), as long as asked but at least 1 week and no
// longer than the weeks until the lane's next block starts; none when every
// step was covered.
std::optional<FreeSlot> freeSlot(const ModelPlan& plan, Lane lane, Day from, int weeks);

}  // namespace tarvolen::model
