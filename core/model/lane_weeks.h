#pragma once
// The lane-week series: one record per week of a lane, with the covering
// block's planned km and, on the ride lane, the commute km.
#include <optional>
#include <string>
#include <vector>

#include "core/calendar/dates.h"
#include "core/json_fwd.h"
#include "core/model/model_plan.h"
#include "core/model/vocabulary/lanes.h"

namespace tarvolen::model {

struct LaneWeek {
  calendar::Day weekStart;
  Lane lane = Lane::Run;
  double blockKm = 0;     // the block's planned km that week; 0 without a block
  double baselineKm = 0;  // ride: the week's commute km; run: 0
  std::optional<std::string> blockId;
  std::optional<std::string> kind;
  std::optional<std::uint32_t> weekIndex;  // 0-based within the block
  bool overridden = false;
  double km() const { return blockKm + baselineKm; }
};

// The commute km of a week: its exception when one is set, else kmPerWeek.
double commuteKm(const records::Commute& commute, calendar::Day weekStart);

// One record per week start from `from`'s Monday while not after `to`. Where
// blocks of the lane overlap, the later one in the plan's list shows.
std::vector<LaneWeek> laneWeeks(const ModelPlan& plan, Lane lane, calendar::Day from, calendar::Day to);

Json toJson(const LaneWeek& week);

}  // namespace tarvolen::model
