#pragma once
// A block's planned km for each of its weeks.
#include <vector>

#include "core/records/plan.h"

namespace tarvolen::model {

struct BlockWeek {
  double km = 0;            // the override, else the ramp value rounded to a whole km
  bool overridden = false;  // km is the user's override
  bool cutback = false;
};

// One entry per week. Build weeks ramp linearly from startKm (first build week)
// to peakKm (last build week); a cutback week is the unrounded value of the
// build week before it × cutbackFactor and does not advance the ramp. Overrides
// replace a week's value but never feed the ramp.
std::vector<BlockWeek> blockWeeks(const records::Block& block);

// The km of blockWeeks alone.
std::vector<double> blockWeekKm(const records::Block& block);

}  // namespace tarvolen::model
