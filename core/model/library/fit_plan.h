#pragma once
// Fitting a library plan into the existing plan: the run blocks it overlaps
// are removed or trimmed around it, ride blocks are never touched, and the
// whole fit is one "blocks" change.
#include <vector>

#include "core/model/library/build_plan.h"
#include "core/model/model_plan.h"

namespace tarvolen::model::library {

struct TrimmedBlock {
  ModelBlock old;
  std::vector<ModelBlock> pieces;  // before and/or after the new span
};

struct FittedPlan {
  BuiltPlan built;
  std::vector<ModelBlock> added;    // the library blocks, then the recovery block
  std::vector<ModelBlock> removed;  // lying wholly inside the new span
  std::vector<TrimmedBlock> trimmed;
  std::vector<ModelBlock> before;   // removed, then the trimmed blocks' old forms
  std::vector<ModelBlock> after;    // the trimmed pieces, then the added blocks
  std::string planLabel;                // "Marathon, 18 weeks, peak 80 km"
  std::string label;                    // the change's: "apply “Marathon, 18 weeks, peak 80 km”"
};

// Builds the plan and fits it. With `addRecovery` a recovery block sized from
// the requested peak follows the race week. A block overlapping the new span
// keeps its piece before the span under its id; its piece after the span
// keeps the id only when there is no piece before, else gets a new "-fit-" id.
// Each piece takes the old block's plain ramp (without cutbacks and
// overrides) at its first and last week, keeps the cutback rule and the
// overrides and listed cutback weeks of its weeks, re-indexed. None when the
// request names neither a race date nor a start week.
std::optional<FittedPlan> fitPlan(const ModelPlan& plan, const BuildRequest& request, bool addRecovery);

// The blocks shown while a change is previewed: the plan's blocks without
// those in `before` or `after` (by id), then `after`.
std::vector<ModelBlock> previewBlocks(const ModelPlan& plan, const std::vector<ModelBlock>& before,
                                          const std::vector<ModelBlock>& after);

}  // namespace tarvolen::model::library
