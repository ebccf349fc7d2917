#pragma once
// Cutting a block to a span of weeks so that every kept week keeps the km the
// block planned for it.
#include <optional>

#include "core/calendar/dates.h"
#include "core/model/model_plan.h"

namespace tarvolen::share {

// The block cut to the weeks from the Monday `first` to the Monday `last`:
// none when it has no week there; the block unchanged when all its weeks are
// there; else a copy starting on the first kept week whose `weeks` is the
// number kept, `startKm` the planned km of the first kept week, `peakKm` the
// largest planned km kept, `overrides` every kept week's planned km by its new
// index, no cutback rule, and listed cutback weeks shifted to the new indexes
// (only those kept). The id stays.
std::optional<model::ModelBlock> cutBlock(const model::ModelBlock& block, calendar::Day first, calendar::Day last);

}  // namespace tarvolen::share
