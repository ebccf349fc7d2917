#pragma once
// Rebuilding an existing block as another kind over the same weeks.
#include <expected>
#include <optional>
#include <string>

#include "core/model/model_plan.h"
#include "core/model/vocabulary/block_kinds.h"

namespace tarvolen::model {

// How soon after a block the next block of its lane may start and still be
// joined without a jump in km.
inline constexpr int kNextBlockReachDays = 21;

// The block keeps its id, lane, start week, length, notes and listed cutback
// weeks; it takes the kind, the template's name, the suggested km and cutback
// rule, and loses its overrides, focus and runs per week. Unless the new kind
// is taper, recovery, off-season or return-to-run, its peak is capped so that
// it joins a block of the lane starting within 3 weeks after it (at most 1.1 ×
// that block's start km, rounded to 5, but not below its own start).
// "no library block for '{kind}' in the {lane} lane" when there is no template.
std::expected<records::Block, std::string> replaceFromLibrary(const ModelPlan& plan, const ModelBlock& block,
                                                              BlockKind kind, std::optional<double> recentKm);

}  // namespace tarvolen::model
