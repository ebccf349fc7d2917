/*
 * Works out two per-week limits, the long-run time cap and the long-run share of weekly volume,
 * from the run block covering the week. With no run block the defaults of 150 minutes and 0.33
 * stay in place.
 */
#include "core/checks/week_check_inputs.h"
#include "core/model/plan_lookup.h"
#include "core/model/weeks/long_run_peaks.h"
#include "core/model/vocabulary/block_kinds.h"
#include "core/model/vocabulary/levels.h"

namespace tarvolen::checks {

WeekCheckLimits weekCheckLimits(const model::ModelPlan& plan, calendar::Day weekStart) {
  WeekCheckLimits limits;
  const model::ModelBlock* block = model::blockAt(plan, model::Lane::Run, weekStart);
  if (!block) return limits;
  std::optional<model::BlockKind> kind = model::parseBlockKind(block->kind);
  std::optional<model::DistanceClass> distance =
      block->focus ? model::parseDistanceClass(block->focus->distance) : std::nullopt;
  // A focus distance that parses wins over the build kind. A focus that doesn't parse falls
  // through to the kind check.
  if (distance) limits.longRunLimitMin = model::longRunTimeCapMin(*distance);
  else if (kind == model::BlockKind::Build) limits.longRunLimitMin = 180;
  if (model::inMarathonChain(*block)) limits.longShareLimit = model::kMaxLongRunWeekShare;
  return limits;
}

}  // namespace tarvolen::checks
