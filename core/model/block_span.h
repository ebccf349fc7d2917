#pragma once
// Where a block lies in the calendar. Blocks reaching these functions have a
// valid `startWeek` (the argument readers in model_args.h refuse others).
#include <optional>

#include "core/calendar/dates.h"
#include "core/records/plan.h"

namespace tarvolen::model {

using calendar::Day;

// The block's start week as a day (its Monday).
Day blockStart(const records::Block& block);

// startWeek plus 7 × weeks − 1 days: the Sunday of the last week. For a block
// of 0 weeks this is the day before its start, so it covers no day.
Day blockEnd(const records::Block& block);

// True when the block covers the day.
bool blockCovers(const records::Block& block, Day day);

// True when the two blocks share at least one day.
bool blocksShareDay(const records::Block& a, const records::Block& b);

}  // namespace tarvolen::model
