#pragma once
// Where a block lies in the calendar, from the start day it was read with.
#include "core/calendar/dates.h"
#include "core/model/model_plan.h"

namespace tarvolen::model {

using calendar::Day;

// The block's start week as a day (its Monday).
inline Day blockStart(const ModelBlock& block) { return block.start; }

// startWeek plus 7 × weeks − 1 days: the Sunday of the last week. For a block
// of 0 weeks this is the day before its start, so it covers no day.
Day blockEnd(const ModelBlock& block);

// True when the block covers the day.
bool blockCovers(const ModelBlock& block, Day day);

// True when the two blocks share at least one day.
bool blocksShareDay(const ModelBlock& a, const ModelBlock& b);

}  // namespace tarvolen::model
