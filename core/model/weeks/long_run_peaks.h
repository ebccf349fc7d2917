#pragma once
// The long-run progression of a marathon chain: consecutive marathon-focused
// training blocks planned as one, with peak long runs spread out and the weeks
// before each peak raised so that no step grows by more than 9 %.
#include <map>
#include <string>
#include <vector>

#include "core/model/model_plan.h"

namespace tarvolen::model {

// Within a marathon chain a long run is at most this share of its week.
inline constexpr double kMaxLongRunWeekShare = 0.4;

// True for a run block of a marathon chain: marathon-focused and not an easy kind.
bool inMarathonChain(const ModelBlock& block);

// The marathon chain around `block`, in start order: the chain blocks that
// follow each other without a gap. Empty for a block outside any chain.
std::vector<const ModelBlock*> marathonChain(const ModelPlan& plan, const ModelBlock& block);

// The chain around `block`: week start (ISO) -> long-run km, only for the weeks
// whose long run the planner fixes. Empty for a block outside any chain.
std::map<std::string, double> longRunPeaks(const ModelPlan& plan, const ModelBlock& block);

}  // namespace tarvolen::model
